// Changes the user's settings as Windows' own settings do, and announces the change to every
// top-level window (WM_SETTINGCHANGE), as the settings do once they are changed. Run under Wine
// by under-wine.sh and dark-under-wine.sh.
//   rollsack_setting_change SHORT-DATE LONG-TIME   the formats, e.g. "dd.MM.yyyy" "H.mm.ss"
//                                                  ("intl")
//   rollsack_setting_change --apps dark|light      the apps' colour scheme: AppsUseLightTheme
//                                                  under Themes\Personalize ("ImmersiveColorSet")

#include <cstdio>
#include <cwchar>
#include <windows.h>

namespace {

void Announce(const wchar_t* what) {
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(what),
                          SMTO_ABORTIFHUNG, 10000, &answer);
}

int SetFormats(const wchar_t* shortDate, const wchar_t* longTime) {
    if (!::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate) ||
        !::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, longTime)) {
        std::fprintf(stderr, "the formats were not taken: error %lu\n", ::GetLastError());
        return 1;
    }
    Announce(L"intl");
    return 0;
}

int SetAppsScheme(bool dark) {
    const DWORD light = dark ? 0 : 1;
    const LSTATUS status = ::RegSetKeyValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "the scheme was not taken: error %ld\n", static_cast<long>(status));
        return 1;
    }
    Announce(L"ImmersiveColorSet");
    return 0;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    if (count == 3 && std::wcscmp(arguments[1], L"--apps") == 0 &&
        (std::wcscmp(arguments[2], L"dark") == 0 || std::wcscmp(arguments[2], L"light") == 0))
        return SetAppsScheme(std::wcscmp(arguments[2], L"dark") == 0);
    if (count == 3 && arguments[1][0] != L'-')
        return SetFormats(arguments[1], arguments[2]);
    std::fputs("usage: rollsack_setting_change SHORT-DATE LONG-TIME\n"
               "       rollsack_setting_change --apps dark|light\n",
               stderr);
    return 2;
}
