# Read by CPack before it installs into its staging folder: builds what the
# package holds (the program, its window side, the help file and the
# compressed documents) and nothing more, saying so, since CPack's own
# install step builds nothing (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).
if(NOT DEFINED dk_cpack_built)
  set(dk_cpack_built TRUE)
  # On every core unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise.
  set(dk_jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  if(NOT dk_jobs)
    cmake_host_system_information(RESULT dk_jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  message(STATUS "CPack: building what the package holds: "
                 "cmake --build ${CPACK_DK_BUILD_DIR} --target installed_files --parallel ${dk_jobs}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${CPACK_DK_BUILD_DIR} --target installed_files
                          --parallel ${dk_jobs}
                  RESULT_VARIABLE dk_build_result)
  if(NOT dk_build_result EQUAL 0)
    message(FATAL_ERROR "CPack: building what the package holds failed (${dk_build_result})")
  endif()
endif()
