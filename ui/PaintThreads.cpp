#include "ui/PaintThreads.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void PaintFillsOnTheWindowThread() {
    // Qt reads it once, at its first fill or image conversion.
    if (!qEnvironmentVariableIsSet("QT_NO_GUI_THREADPOOL"))
        qputenv("QT_NO_GUI_THREADPOOL", QByteArrayLiteral("1"));
}

} // namespace ui
