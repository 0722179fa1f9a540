# Fails when a behaviour, a scene or a public engine header includes a backend library directly.
file(GLOB_RECURSE game_files
  ${ROOT}/src/run/* ${ROOT}/src/world/* ${ROOT}/src/progress/* ${ROOT}/src/menus/* ${ROOT}/src/scenes/*
  ${ROOT}/src/platform/engine/*.hpp ${ROOT}/src/platform/store/*.hpp)
set(bad "")
foreach(f ${game_files})
  file(STRINGS ${f} lines REGEX "#include[ \t]*[<\"](SDL|sqlite3|box2d)")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Backend headers included above the platform layer:\n${bad}")
endif()
