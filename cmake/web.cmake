# The browser front end, built with emscripten into HOPLITE_WEB_SITE: index.html, the page's
# script, hoplite.js, hoplite.wasm and hoplite.data (the fonts the game bakes its text from).
set(HOPLITE_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web/site" CACHE PATH "Where the browser build goes")

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/frontends/web/*.cpp)
add_executable(hoplite_web ${WEB_SOURCES})
target_link_libraries(hoplite_web PRIVATE hop_app)
set_target_properties(hoplite_web PROPERTIES OUTPUT_NAME hoplite
                                             RUNTIME_OUTPUT_DIRECTORY "${HOPLITE_WEB_SITE}")

set(WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
              /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font IN LISTS WEB_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing (apt-get install fonts-dejavu-core)")
  endif()
  target_link_options(hoplite_web PRIVATE "SHELL:--preload-file ${font}@${font}")
endforeach()

set(WEB_PAGE_SCRIPTS web/js/canvas.js web/js/audio.js web/js/storage.js web/js/board.js)
foreach(script IN LISTS WEB_PAGE_SCRIPTS)
  target_link_options(hoplite_web PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/${script}")
  set_property(TARGET hoplite_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/${script}")
endforeach()
set_property(TARGET hoplite_web APPEND PROPERTY LINK_DEPENDS ${WEB_FONTS})

# What the page calls into the module.
set(WEB_EXPORTS _main _malloc _free _hoplite_dump _hoplite_page_shown _hoplite_zones _hoplite_geometry _hoplite_stats
                _hoplite_mix _hoplite_write_setting _hoplite_read_setting
                _hoplite_set_board_url _hoplite_board_post _hoplite_board_standing)
list(JOIN WEB_EXPORTS "," WEB_EXPORT_LIST)
target_link_options(hoplite_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createHoplite -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lidbfs.js
  -sEXPORTED_FUNCTIONS=${WEB_EXPORT_LIST} -sEXPORTED_RUNTIME_METHODS=FS,ccall)

# The page itself.
set(WEB_PAGE_FILES index.html hoplite-page.js manifest.json)
set(WEB_PAGE_OUTPUTS)
foreach(f IN LISTS WEB_PAGE_FILES)
  add_custom_command(OUTPUT "${HOPLITE_WEB_SITE}/${f}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${f}" "${HOPLITE_WEB_SITE}/${f}"
                     DEPENDS "${CMAKE_SOURCE_DIR}/web/${f}" VERBATIM)
  list(APPEND WEB_PAGE_OUTPUTS "${HOPLITE_WEB_SITE}/${f}")
endforeach()
add_custom_target(hoplite_web_page ALL DEPENDS ${WEB_PAGE_OUTPUTS})
