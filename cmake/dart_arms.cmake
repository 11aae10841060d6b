# IK_DART_URDF_DIR: the folder of the robot arms that Debian's dart-doc ships with its
# documentation (KR5/, wam/). Where dpkg drops documentation folders (path-exclude in
# /etc/dpkg/dpkg.cfg.d) the package is unpacked into the build tree instead.
set(IK_DART_DOC_URDF /usr/share/doc/dart/data/urdf)
set(IK_DART_UNPACKED ${PROJECT_BINARY_DIR}/dart-doc)
if(EXISTS "${IK_DART_DOC_URDF}/wam/wam.urdf")
    set(IK_DART_URDF_DIR ${IK_DART_DOC_URDF})
elseif(EXISTS "${IK_DART_UNPACKED}/root${IK_DART_DOC_URDF}/wam/wam.urdf")
    set(IK_DART_URDF_DIR ${IK_DART_UNPACKED}/root${IK_DART_DOC_URDF})
else()
    message(STATUS "dart-doc's arms are not installed: unpacking the package into the build tree")
    file(MAKE_DIRECTORY ${IK_DART_UNPACKED})
    execute_process(COMMAND apt-get download dart-doc WORKING_DIRECTORY ${IK_DART_UNPACKED}
                    RESULT_VARIABLE downloaded OUTPUT_QUIET)
    file(GLOB debs ${IK_DART_UNPACKED}/dart-doc_*.deb)
    if(NOT downloaded EQUAL 0 OR NOT debs)
        message(FATAL_ERROR "Cannot download dart-doc (apt-get download dart-doc), whose robot "
                            "arms the URDF tests and benchmark use")
    endif()
    list(GET debs 0 deb)
    execute_process(COMMAND dpkg -x ${deb} ${IK_DART_UNPACKED}/root COMMAND_ERROR_IS_FATAL ANY)
    set(IK_DART_URDF_DIR ${IK_DART_UNPACKED}/root${IK_DART_DOC_URDF})
endif()
# In the cache, for scripts/check-install.sh to find the arms of this build.
set(IK_DART_URDF_DIR ${IK_DART_URDF_DIR} CACHE INTERNAL "dart-doc's robot arms")
