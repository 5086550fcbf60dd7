# The Windows program's resource file (icon and version), configured from the project's version.
# Sets ROLLSACK_WINDOWS_RESOURCES to the file to add to a target's sources.
set(ROLLSACK_ICON ${CMAKE_CURRENT_LIST_DIR}/brimlo-rollsack.ico)
set(ROLLSACK_WINDOWS_RESOURCES ${PROJECT_BINARY_DIR}/app/brimlo-rollsack.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/brimlo-rollsack.rc.in ${ROLLSACK_WINDOWS_RESOURCES} @ONLY)
