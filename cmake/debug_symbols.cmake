# Run at install time for the Debug component, with IK_PROGRAM set to a built program: installs the
# program's debugging information as lib/debug/.build-id/<first two digits>/<rest>.debug, where
# debuggers look it up by the build ID that the stripped, installed program keeps.
execute_process(COMMAND readelf --notes "${IK_PROGRAM}" OUTPUT_VARIABLE notes
    COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${IK_PROGRAM} has no build ID")
endif()
set(directory "${CMAKE_CURRENT_BINARY_DIR}/debug-symbols/${CMAKE_MATCH_1}")
set(symbols "${directory}/${CMAKE_MATCH_2}.debug")
file(MAKE_DIRECTORY "${directory}")
execute_process(COMMAND objcopy --only-keep-debug --compress-debug-sections "${IK_PROGRAM}"
    "${symbols}" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${symbols}" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
