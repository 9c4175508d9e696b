# Compiles the help project with chmcmd into OUTPUT.
# chmcmd runs in a copy of the sources that is removed afterwards: it records the
# absolute path of the pages it compiled, and nothing of the program may depend on
# those pages staying there.
file(REMOVE_RECURSE ${WORK_DIR})

# chmcmd does not notice a link to a page that does not exist.
file(GLOB pages ${SOURCE_DIR}/*.html ${SOURCE_DIR}/*.hhc ${SOURCE_DIR}/*.hhk)
foreach(page IN LISTS pages)
  file(READ ${page} text)
  string(REGEX MATCHALL "(href|value)=\"[^\"#:]+\\.html" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^[a-z]+=\"" "" target "${link}")
    if(NOT EXISTS ${SOURCE_DIR}/${target})
      get_filename_component(name ${page} NAME)
      message(FATAL_ERROR "${name} links to ${target}, which does not exist")
    endif()
  endforeach()
endforeach()

file(GLOB sources ${SOURCE_DIR}/*.html ${SOURCE_DIR}/*.hhp ${SOURCE_DIR}/*.hhc ${SOURCE_DIR}/*.hhk)
file(COPY ${sources} DESTINATION ${WORK_DIR})
execute_process(
  COMMAND ${CHMCMD} Duedatekeeper.hhp
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
# chmcmd reports a missing page or a bad project as a line of text and may still
# exit with 0.
if(NOT result EQUAL 0 OR output MATCHES "(Error|Warning|not found|corrupt)"
   OR NOT EXISTS ${WORK_DIR}/Duedatekeeper.chm)
  message(FATAL_ERROR "chmcmd failed (${result}):\n${output}")
endif()
file(COPY_FILE ${WORK_DIR}/Duedatekeeper.chm ${OUTPUT})
file(REMOVE_RECURSE ${WORK_DIR})
