# Included by Qt's own build of Qt for Windows (scripts/windows-qt.sh hands it to Qt's project as
# CMAKE_PROJECT_QtBase_INCLUDE), and run once Qt's targets are all defined: it compiles in
# batches (Qt's unity build) two libraries that Qt compiles source by source, which together took
# more than half of the build's processor time.
# - Gui, whose unity build Qt turns off on Windows, as some of its sources bring in the Windows
#   headers and their macros: those stay on their own (batched, the Direct3D ones clash), and so,
#   as a precaution, do the FreeType engine's.
# - HarfBuzz, which HarfBuzz itself also builds as one source (its harfbuzz.cc).
cmake_language(DEFER CALL brimlo_qt_unity_build)

function(brimlo_qt_unity_build)
    set_property(TARGET Gui PROPERTY UNITY_BUILD ON)
    get_target_property(sources Gui SOURCES)
    get_target_property(folder Gui SOURCE_DIR)
    # Relative paths here are of this folder, not of Gui's.
    list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
    list(FILTER sources INCLUDE REGEX
        "(/windows/|/rhi/qrhid3d|_win\\.cpp$|_ft\\.cpp$|freetype|qfilesystemmodel\\.cpp$|qguiapplication\\.cpp$|qpaintengine_raster\\.cpp$|qregion\\.cpp$)")
    set_source_files_properties(${sources} TARGET_DIRECTORY Gui
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD ON)
endfunction()
