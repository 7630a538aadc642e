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

# The installed page's icons, drawn by the game's art code: its art tools built to run under
# node (emscripten's toolchain names node as the way to run what it builds).
add_executable(hoplite_art_tool src/frontends/web/node_tool/art_tool_main.cpp)
target_link_libraries(hoplite_art_tool PRIVATE hop_app)
target_link_options(hoplite_art_tool PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                                             -sEXIT_RUNTIME=1
                                             -sWASM_ASYNC_COMPILATION=0)
set_target_properties(hoplite_art_tool PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 WEB_NODE)
else()
  find_program(WEB_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
endif()
set(WEB_ICON_SIZES 192 512)
foreach(size IN LISTS WEB_ICON_SIZES)
  set(icon "${HOPLITE_WEB_SITE}/icon-${size}.png")
  add_custom_command(OUTPUT "${icon}"
                     COMMAND "${WEB_NODE}" "$<TARGET_FILE:hoplite_art_tool>" --app-icon ${size} "${icon}"
                     DEPENDS hoplite_art_tool "$<TARGET_FILE:hoplite_art_tool>" VERBATIM)
  list(APPEND WEB_PAGE_OUTPUTS "${icon}")
endforeach()

# The service worker keeps everything the game needs to start offline; its cache version is
# made from those files, so it changes with every build that changes one of them.
set(WEB_OFFLINE_FILES index.html hoplite-page.js hoplite.js hoplite.wasm hoplite.data manifest.json
                      icon-192.png icon-512.png)
add_custom_command(OUTPUT "${HOPLITE_WEB_SITE}/sw.js"
                   COMMAND ${CMAKE_COMMAND} -DSITE=${HOPLITE_WEB_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
                           "-DFILES=${WEB_OFFLINE_FILES}" -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
                   DEPENDS ${WEB_PAGE_OUTPUTS} hoplite_web "$<TARGET_FILE:hoplite_web>"
                           "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake"
                   VERBATIM)
list(APPEND WEB_PAGE_OUTPUTS "${HOPLITE_WEB_SITE}/sw.js")
add_custom_target(hoplite_web_page ALL DEPENDS ${WEB_PAGE_OUTPUTS})

# The headless runner for node (not part of the site; built on request): plays replays with the
# browser build's compiler and libraries, so its digests can be checked against the native ones.
#   emcmake cmake --preset web && cmake --build build/web/release --target hoplite_node
add_executable(hoplite_node EXCLUDE_FROM_ALL src/frontends/headless/node_main.cpp
               src/frontends/headless/headless.cpp)
target_link_libraries(hoplite_node PRIVATE hop_app)
target_link_options(hoplite_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=134217728 -sSINGLE_FILE=1)
# (one file: the wasm inside the script, which this emscripten would otherwise fetch() by path)
