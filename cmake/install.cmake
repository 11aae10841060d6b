# Installs the libraries with their headers (at the same paths from the include directory as
# from the project root) and a CMake package for each, and the demo program.
include(CMakePackageConfigHelpers)

set(IK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake)

# ik_install_targets(<export> <package> <targets...>): installs the targets into the export set,
# whose targets file goes into the package's directory with the package's namespace.
function(ik_install_targets export package)
    install(TARGETS ${ARGN} EXPORT ${export}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
    install(EXPORT ${export} NAMESPACE ${package}:: DESTINATION ${IK_PACKAGE_DIR}/${package}
        COMPONENT Development)
endfunction()

# ik_install_package(<package>): the package's configuration, from cmake/<package>Config.cmake.in,
# and its version file; a newer minor version serves a request for an older one.
function(ik_install_package package)
    set(dir ${PROJECT_BINARY_DIR}/packages/${package})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/${package}Config.cmake.in
        ${dir}/${package}Config.cmake INSTALL_DESTINATION ${IK_PACKAGE_DIR}/${package})
    write_basic_package_version_file(${dir}/${package}ConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${dir}/${package}Config.cmake ${dir}/${package}ConfigVersion.cmake
        DESTINATION ${IK_PACKAGE_DIR}/${package} COMPONENT Development)
endfunction()

ik_install_targets(IkMathTargets IkMath Math)
ik_install_targets(ZephTargets Zeph Zeph)
ik_install_targets(VantorTargets Vantor Vantor)
ik_install_targets(LinkraTargets Linkra Linkra)
ik_install_targets(LinkraDrawingTargets Linkra LinkraDrawing)
ik_install_targets(LinkraUrdfTargets Linkra LinkraUrdf)
install(TARGETS ik_solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
foreach(package IkMath Zeph Vantor Linkra)
    ik_install_package(${package})
endforeach()

foreach(dir math kinematics render)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()
# The backends stay inside the library: only the platform-independent headers are public.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "fake" EXCLUDE PATTERN "x11" EXCLUDE
    PATTERN "win32" EXCLUDE)

install(TARGETS ik_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
