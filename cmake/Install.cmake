# cmake --install and cpack: the programs, the tools and the data folders they read go
# together into lib/zqgpu (they find their data beside the executable), with links in
# bin/ and a desktop entry for the window app.
include(GNUInstallDirs)
set(ZQ_INSTALL_DIR lib/zqgpu)

set(zq_installed_programs zqgpu-headless gmtool dffgen interfacegen)
if(TARGET zqgpu)
  list(PREPEND zq_installed_programs zqgpu)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/zqgpu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ZQ_APP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
endif()
install(TARGETS ${zq_installed_programs} RUNTIME DESTINATION ${ZQ_INSTALL_DIR})
install(DIRECTORY ${ZQ_BIN_DIR}/GMs ${ZQ_BIN_DIR}/fonts ${ZQ_BIN_DIR}/interface ${ZQ_BIN_DIR}/lua
                  ${ZQ_BIN_DIR}/shaders
        DESTINATION ${ZQ_INSTALL_DIR} PATTERN .stamp EXCLUDE)
# Relative links, so the tree can be moved and DESTDIR staging works; /proc/self/exe
# resolves them to lib/zqgpu, where the data is.
foreach(program ${zq_installed_programs})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ../${ZQ_INSTALL_DIR}/${program} \"\${bin}/${program}\" SYMBOLIC)")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zqgpu)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "ZQ GPU developers <zqgpu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Instanced sprite rendering with an OpenGL GUI toolkit scripted in Lua")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are made from these at build time only; the programs need Mesa at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)
