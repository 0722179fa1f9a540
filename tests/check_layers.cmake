# The layers, checked on the includes. Fails when a file includes a header its layer may not use:
#   - a behaviour, a scene or a public engine header includes a backend library (SDL, SQLite, Box2D);
#   - a layer includes a folder above it. From the top: app; scenes; menus; run and world (one layer,
#     they use each other); progress; the platform's sdl/ (which draws content/) and web/; content/,
#     services/, store/; the engine. Menus may use world's MusicHelper.
# Run as: cmake -DROOT=<source dir> -P check_layers.cmake
set(bad "")

file(GLOB_RECURSE game_files
  ${ROOT}/src/run/* ${ROOT}/src/world/* ${ROOT}/src/progress/* ${ROOT}/src/menus/* ${ROOT}/src/scenes/*
  ${ROOT}/src/platform/engine/*.hpp ${ROOT}/src/platform/store/*.hpp)
foreach(f ${game_files})
  file(STRINGS ${f} lines REGEX "#include[ \t]*[<\"](SDL|sqlite3|box2d)")
  if(lines)
    list(APPEND bad "${f}: a backend header above the platform layer: ${lines}")
  endif()
endforeach()

# folder|the folders of src/ it may not include, separated by commas
set(rules
  "platform/engine|app,scenes,menus,run,world,progress,content,platform/sdl,platform/services,platform/store"
  "platform/store|app,scenes,menus,run,world,progress,content,platform/sdl,platform/services"
  "platform/services|app,scenes,menus,run,world,progress,content,platform/sdl"
  "platform/sdl|app,scenes,menus,run,world,progress"
  "platform/web|app,scenes,menus,run,world,progress,content"
  "content|app,scenes,menus,run,world,progress,platform/sdl,platform/services,platform/store"
  "progress|app,scenes,menus,run,world"
  "run|app,scenes,menus"
  "world|app,scenes,menus"
  "menus|app,scenes,run"
  "scenes|app")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  string(REPLACE "," "|" above "${above}")
  file(GLOB_RECURSE files ${ROOT}/src/${folder}/*.hpp ${ROOT}/src/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "#include[ \t]*\"(${above})/")
    if(lines)
      list(APPEND bad "${f}: ${folder}/ may not include ${lines}")
    endif()
  endforeach()
endforeach()

if(bad)
  string(REPLACE ";" "\n  " bad "  ${bad}")
  message(FATAL_ERROR "Includes across the layers:\n${bad}")
endif()
