# The browser build (preset `web`, made by scripts/web): the libraries come from the
# prefix scripts/web-deps fills, the header-only ones are copied from Debian's packages
# (the system's include folder itself must stay out of a WebAssembly build). The targets
# get the names the desktop build finds through pkg-config and CMake packages.
set(BW_WEB_PREFIX "$ENV{BW_WEB_PREFIX}" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps)")
if(DEFINED ENV{BW_WEB_PREFIX})
  set(BW_WEB_PREFIX "$ENV{BW_WEB_PREFIX}" CACHE PATH "Prefix of the WebAssembly libraries" FORCE)  # the cache moved
endif()
if(NOT EXISTS "${BW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BW_WEB_PREFIX (${BW_WEB_PREFIX}) holds no WebAssembly SDL2: run scripts/web")
endif()

# Every object of the page shares threads and exceptions with the libraries.
set(BW_WEB_FLAGS -pthread -fexceptions)
add_compile_options(${BW_WEB_FLAGS})
add_link_options(${BW_WEB_FLAGS})

set(web_include ${CMAKE_BINARY_DIR}/web-include)
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${web_include})
endforeach()

function(bw_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGV1}"
                                           INTERFACE_LINK_LIBRARIES "${ARGV2}")
endfunction()

set(lib ${BW_WEB_PREFIX}/lib)
bw_web_library(PkgConfig::SDL2 "${BW_WEB_PREFIX}/include;${BW_WEB_PREFIX}/include/SDL2"
               "${lib}/libSDL2_mixer.a;${lib}/libSDL2_ttf.a;${lib}/libfreetype.a;${lib}/libSDL2_image.a;${lib}/libSDL2.a")
bw_web_library(PkgConfig::SQLITE3 "${BW_WEB_PREFIX}/include" "${lib}/libsqlite3.a")
bw_web_library(nlohmann_json::nlohmann_json "${web_include}" "")
bw_web_library(CLI11::CLI11 "${web_include}" "")
bw_web_library(Threads::Threads "" "")
# libc++ 13 keeps coroutines under std::experimental (see the header).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page: brickwave.js, .wasm, .worker.js and one preloaded package (.data) with the
# assets and the font, cut to the characters the game's texts use; the page files of
# web/ beside them, in build/<preset>/site.
find_program(BW_PYFTSUBSET pyftsubset)
set(BW_WEB_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
function(bw_web_page target)
  if(NOT BW_PYFTSUBSET OR NOT EXISTS ${BW_WEB_FONT_SOURCE})
    message(FATAL_ERROR "the browser build needs pyftsubset (fonttools) and fonts-wqy-microhei: run scripts/web")
  endif()
  set(site ${CMAKE_BINARY_DIR}/site)
  set(fontdir ${CMAKE_BINARY_DIR}/web-font)
  set(font ${fontdir}/wqy-microhei.ttf)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp
       ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${font}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web_glyphs.py ${fontdir}/glyphs.txt ${CMAKE_SOURCE_DIR}/assets
            ${CMAKE_SOURCE_DIR}/src
    COMMAND ${BW_PYFTSUBSET} ${BW_WEB_FONT_SOURCE} --font-number=0 --text-file=${fontdir}/glyphs.txt
            --output-file=${font}
    DEPENDS ${texts} ${CMAKE_SOURCE_DIR}/tools/web_glyphs.py
    COMMENT "The page's font, cut to the game's characters" VERBATIM)
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/render/FontLibrary.cpp APPEND PROPERTY COMPILE_DEFINITIONS
               BW_BUNDLED_FONT="/font/wqy-microhei.ttf")

  file(WRITE ${CMAKE_BINARY_DIR}/web-sdl-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  # The page cannot list its package's folders: every assets path, for Resources::List.
  file(GLOB_RECURSE names RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  list(SORT names)
  list(JOIN names "\n" index)
  file(WRITE ${CMAKE_BINARY_DIR}/web-assets-index.txt "${index}\n")
  file(GLOB page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js
                        LINK_DEPENDS "${font};${assets};${page}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    # The workers are started with the page: a thread asked for while the main thread
    # waits for it could not start otherwise.
    -sPTHREAD_POOL_SIZE=18 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_bw_drive','_bw_background']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    # SDL's sound calls them from its JavaScript, which the linker does not look into
    # (a file, as the build tools would take the names' "$" for their own).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-sdl-functions.json"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-assets-index.txt@/assets/index.txt"
    "SHELL:--preload-file ${font}@/font/wqy-microhei.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js ${site}/)
endfunction()
