# What a Windows program of the build needs beside it, laid out as windeployqt lays it out: the
# MinGW-w64 run-time libraries; with the window, the Qt libraries, the platform and style plugins
# in folders of their own and Qt's translations of its own texts. It is copied into the build's
# bin/, where the programs and the tests are built and run under Wine, and the program's part is
# installed beside it. One list, for both.

set(ROLLSACK_RUNTIME_FOLDER ${PROJECT_BINARY_DIR}/bin)
add_custom_target(rollsack_windows_runtime ALL)

# Copies FILES into FOLDER of the build's bin/ and, unless TESTS_ONLY, installs them there.
function(rollsack_windows_runtime folder)
    cmake_parse_arguments(PARSE_ARGV 1 runtime "TESTS_ONLY" "" "FILES")
    add_custom_command(TARGET rollsack_windows_runtime POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ROLLSACK_RUNTIME_FOLDER}/${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${runtime_FILES}
                ${ROLLSACK_RUNTIME_FOLDER}/${folder}
        VERBATIM)
    if(NOT runtime_TESTS_ONLY)
        install(FILES ${runtime_FILES} DESTINATION ${folder})
    endif()
endfunction()

# The compiler's own libraries: C++, its exceptions and the POSIX threads std::thread runs on.
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE ${path})
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${library}")
    endif()
    list(APPEND compiler_libraries ${path})
endforeach()
rollsack_windows_runtime(. FILES ${compiler_libraries})

# The licences of what ships, in licenses\ beside the program, with Windows' line ends; the
# installer's licence page shows them all after the program's own (packaging/). Each shipped
# library has Debian's copyright file of the package it comes from (the GCC run-time's holds its
# Runtime Library Exception; winpthreads' is MIT's), and the GPL-3 they name comes too.
function(rollsack_windows_licence name text)
    set(file ${PROJECT_BINARY_DIR}/licenses/${name}.txt)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${file} "${text}")
    install(FILES ${file} DESTINATION licenses)
    set_property(GLOBAL APPEND PROPERTY ROLLSACK_LICENSES ${file})
endfunction()
function(rollsack_windows_licence_file name path)
    file(READ ${path} text)
    rollsack_windows_licence(${name} "${text}")
endfunction()
foreach(library ${compiler_libraries})
    file(REAL_PATH ${library} library)
    execute_process(COMMAND dpkg-query -S ${library} OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    list(APPEND runtime_packages ${owner})
endforeach()
list(REMOVE_DUPLICATES runtime_packages)
foreach(package ${runtime_packages})
    rollsack_windows_licence_file(${package} /usr/share/doc/${package}/copyright)
endforeach()
rollsack_windows_licence_file(GPL-3 /usr/share/common-licenses/GPL-3)

if(NOT BRIMLO_BUILD_UI)
    return()
endif()

rollsack_windows_runtime(. FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
                                 $<TARGET_FILE:Qt6::Widgets>)
rollsack_windows_runtime(platforms FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
rollsack_windows_runtime(styles FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin>)
# Qt's: where its source is (scripts/windows-qt.sh notes the source package beside what it
# built), Debian's copyright file of that source, and the LGPL-3.
file(STRINGS ${QT6_INSTALL_PREFIX}/debian-source qt_source LIMIT_COUNT 1)
string(REPLACE " " ";" qt_source "${qt_source}")
list(GET qt_source 0 QT_SOURCE_PACKAGE)
list(GET qt_source 1 QT_SOURCE_VERSION)
set(QT_VERSION ${Qt6_VERSION})
file(READ ${PROJECT_SOURCE_DIR}/packaging/Qt-for-Windows.txt.in qt_notice)
string(CONFIGURE "${qt_notice}" qt_notice @ONLY)
rollsack_windows_licence(Qt "${qt_notice}")
rollsack_windows_licence_file(qt6-base ${QT6_INSTALL_PREFIX}/debian-copyright)
rollsack_windows_licence_file(LGPL-3 /usr/share/common-licenses/LGPL-3)
# Qt's own texts (its dialogs' buttons) in each language of the program, from the host's Qt of
# the same version: a translation is the same file on every system.
foreach(ts ${ROLLSACK_TS_FILES})
    string(REGEX REPLACE ".*rollsack_(.*)\\.ts$" "${QT_HOST_PATH}/share/qt6/translations/qtbase_\\1.qm"
           qm ${ts})
    list(APPEND qt_translations ${qm})
endforeach()
rollsack_windows_runtime(translations FILES ${qt_translations})
# The tests' own: QTest, and the platform without a screen that the window suites run on.
if(NOT BRIMLO_BUILD_TESTS)
    return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)
rollsack_windows_runtime(. TESTS_ONLY FILES $<TARGET_FILE:Qt6::Test>)
rollsack_windows_runtime(platforms TESTS_ONLY FILES
                         $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>)
