# Debian packages: ik-demo, the program with its desktop entry and icon (the Runtime component),
# depending on the Debian packages of the shared libraries it links; and ik-demo-dev, the
# libraries, headers and CMake packages (the Development component).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ik-demo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ik-demo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ik-demo)
set(CPACK_PACKAGE_VENDOR "the Inverse Kinematics demo authors")
set(CPACK_PACKAGE_CONTACT "the Inverse Kinematics demo authors <ik-demo@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Interactive 3D inverse-kinematics demo: an arm reaches for a goal dragged with the mouse")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ik-demo)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Interactive 3D inverse-kinematics demo: an arm reaches for a goal dragged with the mouse")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
# Dependencies from the shared libraries ik_demo links (dpkg-shlibdeps).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ik-demo-dev)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Libraries Linkra, Vantor and Zeph of the inverse-kinematics demo: headers, CMake packages")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What the installed CMake packages find: the libraries are static, so their users link these.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libeigen3-dev, libglew-dev, libfreetype-dev, ocl-icd-opencl-dev, libx11-dev, libgl-dev")
include(CPack)
