# Debian packages: ik-demo, the program with its manual page, desktop entry, AppStream metadata and
# icon (the Runtime component), depending on the Debian packages of the shared libraries it links;
# ik-demo-dev, the libraries, headers, CMake packages and pkg-config files (the Development
# component); ik-demo-dbgsym, the debugging symbols of the program, which goes stripped into its
# package (the Debug component); and, when the Python module is built, python3-linkra (the Python
# component). Each package carries the copyright file and the Debian changelog in
# /usr/share/doc/<package>.
set(IK_MAINTAINER
    "Inverse Kinematics demo maintainers <maintainers@users.noreply.c-seed-9d86ef25.example>")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/ik-demo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ik-demo.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.example.ikdemo.metainfo.xml
    COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ik-demo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)

# The Debian changelog's newest entry is this version: the package's version must match it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog IK_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT IK_CHANGELOG_HEAD MATCHES "^ik-demo \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with \"${IK_CHANGELOG_HEAD}\": add an entry "
                        "for ${PROJECT_VERSION}")
endif()
set(IK_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${IK_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${IK_CHANGELOG_GZ}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${IK_CHANGELOG_GZ})
set(IK_PACKAGES Runtime:ik-demo Development:ik-demo-dev Debug:ik-demo-dbgsym)
if(TARGET linkra_python)
    list(APPEND IK_PACKAGES Python:python3-linkra)
endif()
foreach(pair ${IK_PACKAGES})
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 component)
    list(GET pair 1 package)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${IK_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The debugging symbols' package is made here rather than by CPack's own
# (CPACK_DEBIAN_DEBUGINFO_PACKAGE), whose package in CMake 3.25 lists absolute paths in its md5sums
# and can carry no copyright file or changelog. Only `cpack` installs it, not `cmake --install`.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    install(CODE "set(IK_PROGRAM \"$<TARGET_FILE:ik_demo>\")
                  include(\"${PROJECT_SOURCE_DIR}/cmake/debug_symbols.cmake\")"
        COMPONENT Debug EXCLUDE_FROM_ALL)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ik-demo)
set(CPACK_PACKAGE_VENDOR "the Inverse Kinematics demo authors")
set(CPACK_PACKAGE_CONTACT ${IK_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Debug)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs go stripped into their package (static libraries are never stripped).
set(CPACK_STRIP_FILES ON)

# The first line of a description is the package's synopsis, the rest its long description
# (lines of at most 79 characters). CPACK_PACKAGE_DESCRIPTION_SUMMARY stays unset: CPack would
# put it before every package's synopsis.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ik-demo)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "interactive 3D inverse-kinematics demo
An arm of three rigid bodies joined by two hinges reaches for a goal that
you drag with the mouse. Every frame the pseudoinverse of the arm's
Jacobian, from a singular value decomposition, moves the joints so that
the effector approaches the goal. A panel shows the solver at work, and
other solver methods can race toward the same goal. Needs an OpenGL 4.0
driver (Mesa's software renderer will do).")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
# Dependencies from the shared libraries ik_demo links (dpkg-shlibdeps).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ik-demo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "inverse-kinematics, rendering and platform libraries
Static libraries with their headers, CMake packages and pkg-config files:
Linkra (skeletons, forward kinematics and inverse-kinematics solvers,
needing only Eigen), Linkra::Drawing (the skeleton drawn as an overlay),
Vantor (OpenGL 4.0 core rendering) and Zeph (windows, input and frame
pacing over X11).")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What the installed CMake packages find: the libraries are static, so their users link these.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libeigen3-dev, libglew-dev, libfreetype-dev, ocl-icd-opencl-dev, libx11-dev, libgl-dev")
set(CPACK_DEBIAN_DEBUG_PACKAGE_NAME ik-demo-dbgsym)
set(CPACK_DEBIAN_DEBUG_DESCRIPTION "debugging symbols for ik-demo
The debugging information of the inverse-kinematics demo ik_demo, which
debuggers such as gdb find by the program's build ID.")
set(CPACK_DEBIAN_DEBUG_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DEBUG_PACKAGE_DEPENDS "ik-demo (= ${PROJECT_VERSION})")

if(TARGET linkra_python)
    list(APPEND CPACK_COMPONENTS_ALL Python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-linkra)
    set(CPACK_DEBIAN_PYTHON_DESCRIPTION "inverse kinematics of URDF robots for Python 3
The module linkra reads a robot from a URDF file, computes where its tips
are for batches of joint values, and solves whole batches of pose or
position goals at once, within the joint limits, as numpy arrays. The
solving is done in C++ on worker threads with the interpreter's lock
released, each goal seeded so that its answer does not depend on the
number of threads. Robots pickle, so multiprocessing and Dask can send
them to workers.")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    # The interpreter the module was built for and numpy, and the shared libraries the module
    # links (dpkg-shlibdeps).
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${IK_PYTHON_VERSION_DEPENDS}, python3-numpy")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
