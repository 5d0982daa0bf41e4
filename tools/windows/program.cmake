# mivo.exe: no console window, with its icon and a version resource whose file version
# carries the version the client reports to the server. mivo-kimlik.exe stays a console
# program (the dealer's staff read the identifier from it).
set_target_properties(mivo PROPERTIES WIN32_EXECUTABLE ON)
# The wide-character Windows calls, and no min/max macros over the standard library's.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)
find_program(MIVO_CONVERT convert REQUIRED)
set(_ico ${CMAKE_BINARY_DIR}/resim/mivo.ico)
set(_boylar 16 24 32 48 64 256)
set(_katmanlar "")
set(_komutlar "")
foreach(b ${_boylar})
  list(APPEND _katmanlar ${CMAKE_BINARY_DIR}/resim/simge${b}.png)
  list(APPEND _komutlar COMMAND ${MIVO_RSVG} -w ${b} -h ${b} -o ${CMAKE_BINARY_DIR}/resim/simge${b}.png
       ${CMAKE_SOURCE_DIR}/assets/mivo-icon.svg)
endforeach()
add_custom_command(OUTPUT ${_ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resim
  ${_komutlar}
  COMMAND ${MIVO_CONVERT} ${_katmanlar} ${_ico}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/mivo-icon.svg VERBATIM)

foreach(hedef mivo mivo-kimlik)
  if(hedef STREQUAL "mivo")
    set(MIVO_RC_ACIKLAMA "MİVO Otomotiv Online Sipariş Programı")
    set(MIVO_RC_DOSYA "mivo.exe")
  else()
    set(MIVO_RC_ACIKLAMA "MİVO bilgisayar kimliği")
    set(MIVO_RC_DOSYA "mivo-kimlik.exe")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/tools/windows/surum.rc.in ${CMAKE_BINARY_DIR}/resim/${hedef}.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/resim/${hedef}.rc PROPERTIES OBJECT_DEPENDS ${_ico})
  target_sources(${hedef} PRIVATE ${CMAKE_BINARY_DIR}/resim/${hedef}.rc)
endforeach()

# What the Windows halves use of the system: WMI and COM, NetBIOS, sockets, file versions,
# the shell's folders and the multimedia timer.
target_link_libraries(mivo_login PUBLIC ole32 oleaut32 wbemuuid uuid netapi32 ws2_32)
target_link_libraries(mivo_core PUBLIC shell32 version)
target_link_libraries(mivo_controls PUBLIC winmm)
