// Changes the user's short date and long time formats as Windows' own settings do, and
// announces the change to every top-level window (WM_SETTINGCHANGE for "intl"), as the settings
// do once they are changed. Run under Wine by under-wine.sh.
//   rollsack_setting_change SHORT-DATE LONG-TIME     e.g. "dd.MM.yyyy" "H.mm.ss"

#include <cstdio>
#include <windows.h>

int wmain(int count, wchar_t** arguments) {
    if (count != 3) {
        std::fputs("usage: rollsack_setting_change SHORT-DATE LONG-TIME\n", stderr);
        return 2;
    }
    if (!::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, arguments[1]) ||
        !::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, arguments[2])) {
        std::fprintf(stderr, "the formats were not taken: error %lu\n", ::GetLastError());
        return 1;
    }
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                          SMTO_ABORTIFHUNG, 10000, &answer);
    return 0;
}
