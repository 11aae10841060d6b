# Installs the libraries with their headers (under include/ik-demo/, at the same paths as from the
# project root), a CMake package and a pkg-config file for each, and the demo program.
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
foreach(package IkMath Zeph Vantor Linkra)
    ik_install_package(${package})
endforeach()
# A stripping install (`cmake --install --strip`, and the Debian packages) leaves the static
# libraries their symbols but not their debugging information, as Debian's own packages do.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
            set(libdir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
            file(GLOB archives \"\${libdir}/*.a\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment
                --enable-deterministic-archives \${archives} COMMAND_ERROR_IS_FATAL ANY)
        endif()" COMPONENT Development)
endif()

# The headers keep the source tree's folders under the project's own folder (see
# ik_include_from_root).
set(IK_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/ik-demo)
foreach(dir math kinematics drawing render)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION ${IK_HEADER_DIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()
# The backends stay inside the library: only the platform-independent headers are public.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform DESTINATION ${IK_HEADER_DIR}
    COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "fake" EXCLUDE PATTERN "x11" EXCLUDE
    PATTERN "win32" EXCLUDE PATTERN "web" EXCLUDE)

# ik_install_pkg_config(<module> <library> <description> <requires...>): a pkg-config file
# <module>.pc for a library. The libraries are static, so the modules they need are Requires, not
# Requires.private. The prefix is found from the file's own folder, so the file serves wherever
# the tree is installed.
function(ik_install_pkg_config module library description)
    set(IK_PC_NAME ${library})
    set(IK_PC_DESCRIPTION ${description})
    list(JOIN ARGN " " IK_PC_REQUIRES)
    set(IK_PC_LIBRARY ${library})
    file(RELATIVE_PATH IK_PC_PREFIX_FROM_PC_DIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/library.pc.in
        ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endfunction()

if(NOT WIN32)
    ik_install_pkg_config(ikmath IkMath "Fixed-size vectors and matrices and transform builders")
    ik_install_pkg_config(linkra Linkra
        "Skeletons, forward kinematics and inverse-kinematics solvers" ikmath eigen3)
    ik_install_pkg_config(zeph Zeph "Platform layer: frames, input events, frame pacing over X11"
        ikmath x11 opengl glx)
    ik_install_pkg_config(vantor Vantor "OpenGL 4.0 core rendering library"
        ikmath zeph glew freetype2 OpenCL opengl)
    ik_install_pkg_config(linkra-drawing LinkraDrawing "Skeleton overlay drawn with Vantor"
        linkra vantor)
endif()

install(TARGETS ik_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

# ik_add_man_page(<target> [<summary>]): the program's manual page, made at build time by help2man
# from its --help and --version, gzipped and installed with it. A cross-built program cannot run
# here, so it gets none.
function(ik_add_man_page target)
    if(CMAKE_CROSSCOMPILING)
        return()
    endif()
    set(summary "${ARGV1}")
    if(NOT summary)
        set(summary "the ${target} program of the inverse-kinematics demo")
    endif()
    find_program(IK_HELP2MAN help2man REQUIRED)
    set(page ${PROJECT_BINARY_DIR}/man/${target}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${IK_HELP2MAN} --no-info --section=1 --name=${summary} --output=${page}
                $<TARGET_FILE:${target}>
        COMMAND gzip -9 -n -f ${page}
        DEPENDS ${target} VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
endfunction()

ik_add_man_page(ik_demo "interactive 3D inverse-kinematics demo")
# The command-line solver goes into the program's package too.
install(TARGETS ik_solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
ik_add_man_page(ik_solve "inverse kinematics of a robot arm described in a URDF file")
