#pragma once
// The program in the user's language: its own translation and Qt's (standard buttons, the
// command line's help), for the system's locale, loaded once. With no translation for the
// locale, as under C or en_US, the texts stay the English they are written in.

namespace ui {

// Installs them in the application object that exists now.
void InstallTranslations();

} // namespace ui
