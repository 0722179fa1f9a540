# The libraries of the browser build: compiled by ./web from Debian's source packages into one
# prefix (SAUCER_WEB_DEPS, build/web-deps/install), with the header-only ones linked in beside them.
set(SAUCER_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/install" CACHE PATH "Prefix of the browser build's libraries")

function(saucer_web_library target file)
  if(NOT EXISTS "${SAUCER_WEB_DEPS}/lib/${file}")
    message(FATAL_ERROR "${SAUCER_WEB_DEPS}/lib/${file} is missing: ./web --build makes it")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SAUCER_WEB_DEPS}/lib/${file}")
  set(dirs "${SAUCER_WEB_DEPS}/include")
  foreach(sub ${ARGN})
    list(APPEND dirs "${SAUCER_WEB_DEPS}/include/${sub}")
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE ${dirs})
endfunction()

function(saucer_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${SAUCER_WEB_DEPS}/include")
endfunction()

saucer_web_library(SDL2::SDL2 libSDL2.a SDL2)
saucer_web_library(saucer_freetype libfreetype.a freetype2)
saucer_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE saucer_freetype SDL2::SDL2)
saucer_web_library(box2d::box2d libbox2d.a)
saucer_web_library(SQLite::SQLite3 libsqlite3.a)
saucer_web_headers(nlohmann_json::nlohmann_json)
saucer_web_headers(CLI11::CLI11)
saucer_web_headers(fmt::fmt)
# fmt from its headers alone: no library of it is built for the browser.
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # the browser build has no threads
