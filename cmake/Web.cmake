# The browser build (emscripten): finds the libraries that scripts/build-web-deps built
# into its cache folder, gives them the same target names as the desktop build, and
# turns the game executable into a web page (blotball.html + .js + .wasm + .data).

set(BLOTBALL_WEB_DEPS "$ENV{BLOTBALL_WEB_DEPS}" CACHE PATH "Folder of the browser build's libraries")
if(NOT BLOTBALL_WEB_DEPS)
  set(BLOTBALL_WEB_DEPS "$ENV{HOME}/.cache/blotball/web-deps" CACHE PATH "" FORCE)
endif()
set(web_prefix "${BLOTBALL_WEB_DEPS}/prefix")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${web_prefix}: run scripts/build-web-deps first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${web_prefix}")
list(PREPEND CMAKE_PREFIX_PATH "${web_prefix}")

# Exceptions are caught in the game (malformed content, damaged saves): keep them on.
# The routines hand over between coroutines by tail calls (symmetric transfer).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# C++20 library pieces this emscripten's C++ library lacks.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/engine/compat")

find_package(SDL2 CONFIG REQUIRED)
# SDL_image decodes PNG and JPEG with its bundled stb here, but its package file still
# asks for libpng and libjpeg: empty stand-ins satisfy it.
foreach(dep JPEG PNG)
  if(NOT TARGET ${dep}::${dep})
    add_library(${dep}::${dep} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Header-only libraries: the host's headers, linked into the prefix by the deps script.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_prefix}/include")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${web_prefix}/include")
# stb: the desktop links Debian's libstb, which holds the implementations; here one
# generated file compiles them.
file(WRITE "${CMAKE_BINARY_DIR}/web_stb.c"
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(web_stb STATIC "${CMAKE_BINARY_DIR}/web_stb.c")
target_include_directories(web_stb PUBLIC "${web_prefix}/include/stb")
add_library(PkgConfig::STB ALIAS web_stb)

# Makes the game executable a page: assets and fonts packed into blotball.data, the
# saves on the browser's persistent storage, our own page and loader.
function(bb_web_page target)
  file(WRITE "${CMAKE_BINARY_DIR}/web_js_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web_dir "${CMAKE_SOURCE_DIR}/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    -sEXPORTED_FUNCTIONS=_main
    # SDL's browser audio resumes the audio context on the first touch or key.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_js_funcs.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--shell-file ${web_dir}/shell.html"
    "SHELL:--pre-js ${web_dir}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${web_dir}/shell.html" "${web_dir}/pre.js")
endfunction()
