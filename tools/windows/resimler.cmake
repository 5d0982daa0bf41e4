# The pictures of the Windows build: Qt's SVG module is not in the Windows stack, so every
# SVG of assets/ goes into the resources as a PNG rendered at build time, under the same
# name (the reader knows a PNG by its bytes), and once more at twice the size as "@2x" for
# scaled screens.
find_program(MIVO_RSVG rsvg-convert REQUIRED)
function(mivo_png_kaynaklari hedef)
  file(STRINGS ${CMAKE_SOURCE_DIR}/assets/mivo.qrc _satirlar REGEX "<file ")
  set(_qrc "<RCC><qresource prefix=\"/mivo\">\n")
  set(_pngler "")
  foreach(_s ${_satirlar})
    string(REGEX REPLACE ".*alias=\"([^\"]+)\">([^<]+)<.*" "\\1;\\2" _ad_yol "${_s}")
    list(GET _ad_yol 0 _ad)
    list(GET _ad_yol 1 _yol)
    set(_kaynak ${CMAKE_SOURCE_DIR}/assets/${_yol})
    if(_yol MATCHES "\\.svg$")
      string(REGEX REPLACE "\\.svg$" ".png" _png "${CMAKE_BINARY_DIR}/resim/${_yol}")
      string(REGEX REPLACE "\\.svg$" "@2x.png" _png2 "${CMAKE_BINARY_DIR}/resim/${_yol}")
      string(REGEX REPLACE "\\.svg$" "@2x.svg" _ad2 "${_ad}")
      get_filename_component(_klasor ${_png} DIRECTORY)
      add_custom_command(OUTPUT ${_png} ${_png2}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_klasor}
        COMMAND ${MIVO_RSVG} -o ${_png} ${_kaynak}
        COMMAND ${MIVO_RSVG} -z 2 -o ${_png2} ${_kaynak}
        DEPENDS ${_kaynak} VERBATIM)
      list(APPEND _pngler ${_png} ${_png2})
      string(APPEND _qrc "  <file alias=\"${_ad}\">${_png}</file>\n  <file alias=\"${_ad2}\">${_png2}</file>\n")
    else()
      string(APPEND _qrc "  <file alias=\"${_ad}\">${_kaynak}</file>\n")
    endif()
  endforeach()
  string(APPEND _qrc "</qresource></RCC>\n")
  file(WRITE ${CMAKE_BINARY_DIR}/resim/mivo.qrc.in "${_qrc}")
  configure_file(${CMAKE_BINARY_DIR}/resim/mivo.qrc.in ${CMAKE_BINARY_DIR}/resim/mivo.qrc COPYONLY)
  add_custom_target(mivo_pngler DEPENDS ${_pngler})
  add_dependencies(${hedef} mivo_pngler)
  target_sources(${hedef} PRIVATE ${CMAKE_BINARY_DIR}/resim/mivo.qrc)
  # Debian's rcc compresses with zstd, which the Windows Qt cannot read back.
  set_property(TARGET ${hedef} PROPERTY AUTORCC_OPTIONS --compress-algo zlib)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/mivo.qrc)
endfunction()
