# Installation and packages: `cpack` makes the client's and the server's Debian packages and
# the per-user setup program the update downloads (CPACK_GENERATOR below; -G picks one).
include(GNUInstallDirs)
set(_paket ${CMAKE_SOURCE_DIR}/tools/paket)

# Client: program, menu entry, icon.
install(TARGETS mivo RUNTIME DESTINATION bin COMPONENT istemci)
if(TARGET mivo-sayfa)
  install(TARGETS mivo-sayfa LIBRARY DESTINATION lib/mivo COMPONENT istemci)
endif()
set(MIVO_DESKTOP_EXEC "mivo")
configure_file(${_paket}/mivo.desktop.in ${CMAKE_BINARY_DIR}/paket/mivo.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/paket/mivo.desktop DESTINATION share/applications COMPONENT istemci)
install(FILES ${CMAKE_SOURCE_DIR}/assets/mivo-icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME mivo.svg COMPONENT istemci)

# Server: program, systemd unit; its user and /var/lib/mivo-server come from the maintainer scripts.
install(TARGETS mivo-server RUNTIME DESTINATION bin COMPONENT sunucu)
install(FILES ${_paket}/mivo-server.service DESTINATION lib/systemd/system COMPONENT sunucu)
# The nightly exchange with the accounting program, off until the dealer enables its timer.
install(FILES ${_paket}/mivo-aktarim.service ${_paket}/mivo-aktarim.timer DESTINATION lib/systemd/system COMPONENT sunucu)
install(PROGRAMS ${_paket}/mivo-aktarim.sh DESTINATION lib/mivo-server COMPONENT sunucu)

set(CPACK_PACKAGE_NAME "mivo")
set(CPACK_PACKAGE_VENDOR "Velmor")
set(CPACK_PACKAGE_CONTACT "Velmor <destek@velmor.com.tr>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "mivo")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB;STGZ")
set(CPACK_COMPONENTS_ALL istemci sunucu)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_ISTEMCI_PACKAGE_NAME "mivo")
set(CPACK_DEBIAN_ISTEMCI_PACKAGE_SECTION "x11")
set(CPACK_DEBIAN_ISTEMCI_DESCRIPTION "MİVO Otomotiv Online Sipariş Programı\n Ordering client for the dealer's customers and sales staff.")
set(CPACK_DEBIAN_ISTEMCI_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-image-formats-plugins, libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_NAME "mivo-server")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_SUNUCU_DESCRIPTION "MİVO dealer application server\n Remote methods for the MİVO ordering client, its web side (setup download, card page)\n and the console for the dealer's staff.")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libmicrohttpd12, passwd")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_CONTROL_EXTRA "${_paket}/postinst;${_paket}/prerm;${_paket}/postrm")
set(CPACK_DEBIAN_SUNUCU_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The setup program: the client alone, unpacked into the user's own folders by our header.
set(CPACK_STGZ_HEADER_FILE ${_paket}/kurulum-basligi.sh)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/paket/cpack-secenekleri.cmake)
file(WRITE ${CMAKE_BINARY_DIR}/paket/cpack-secenekleri.cmake "
if(CPACK_GENERATOR STREQUAL \"STGZ\")
  set(CPACK_COMPONENTS_ALL istemci)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_ARCHIVE_ISTEMCI_FILE_NAME \"${MIVO_KURULUM_ADI}\")
  string(REGEX REPLACE \"\\\\.sh$\" \"\" CPACK_ARCHIVE_ISTEMCI_FILE_NAME \"\${CPACK_ARCHIVE_ISTEMCI_FILE_NAME}\")
  set(CPACK_PACKAGING_INSTALL_PREFIX \"/\")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
")
include(CPack)
