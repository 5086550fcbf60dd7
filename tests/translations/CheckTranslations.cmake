# Runs lupdate over copies of the translations, keeping what it would drop, and fails on any
# entry left unfinished, vanished from the sources or obsolete, and on any text of the sources
# the translations lack (run the build target update_translations, then translate).
# -DSETTINGS=<file>: sets LUPDATE, PROJECT (lupdate's project: sources and include paths),
# OPTIONS (lupdate's further options), TS_FILES and WORK.
include(${SETTINGS})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    file(COPY ${ts} DESTINATION ${WORK})
    execute_process(COMMAND ${LUPDATE} -project ${PROJECT} ${OPTIONS} -ts ${WORK}/${name}
                            -locations none
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
    endif()
    file(READ ${WORK}/${name} text)
    foreach(kind unfinished vanished obsolete)
        string(REGEX MATCHALL "type=\"${kind}\"" found "${text}")
        list(LENGTH found count)
        if(count GREATER 0)
            string(APPEND failures "${name}: ${count} ${kind} entries\n")
        endif()
    endforeach()
    message(STATUS "${name}: complete")
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
