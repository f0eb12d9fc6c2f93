# The game's folders depend one way: each may include only itself and the folders before it in FOLDER_ORDER
# (app/, tests/, tools/ and bench/ may include anything and are not scanned).
#   cmake -DSOURCE_DIR=<root> -P FolderOrderTest.cmake      scans the tree, one line per include out of order
#   cmake -DSELF_TEST=<scratch> -P FolderOrderTest.cmake    plants faults in a scratch tree and checks they are all found
cmake_minimum_required(VERSION 3.25)

set(FOLDER_ORDER engine library core presentation input script online scenes stages)
set(OTHER_FOLDERS app tests tools bench)

# Appends "<file> includes <path>" to the list `out` for every include of a scanned folder that names a folder
# not allowed to it. Quoted includes resolve next to the including file first, then from the root, as the
# compiler does; an include that leaves the root or names no game folder is not checked.
function(folder_order_faults root out)
  set(faults "")
  set(allowed "")
  foreach(folder IN LISTS FOLDER_ORDER)
    list(APPEND allowed ${folder})
    file(GLOB_RECURSE files LIST_DIRECTORIES false
      "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.inl"
      "${root}/${folder}/*.c" "${root}/${folder}/*.cpp")
    foreach(file IN LISTS files)
      get_filename_component(dir "${file}" DIRECTORY)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
          continue()
        endif()
        set(path "${CMAKE_MATCH_2}")
        set(rel "${path}")
        if(CMAKE_MATCH_1 STREQUAL "\"" AND EXISTS "${dir}/${path}")
          get_filename_component(abs "${dir}/${path}" ABSOLUTE)
          file(RELATIVE_PATH rel "${root}" "${abs}")
        endif()
        string(REGEX REPLACE "/.*" "" top "${rel}")
        if(top STREQUAL rel)
          continue()  # a file at the root, or beside the includer in the root
        endif()
        if(top IN_LIST allowed)
          continue()
        endif()
        if(top IN_LIST FOLDER_ORDER OR top IN_LIST OTHER_FOLDERS)
          file(RELATIVE_PATH shown "${root}" "${file}")
          list(APPEND faults "${shown} includes ${path}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  set(root "${SELF_TEST}")
  file(REMOVE_RECURSE "${root}")
  macro(plant name text)
    file(WRITE "${root}/${name}" "${text}")
  endmacro()
  plant(engine/Log.h "#include <vector>\n#include \"engine/Object.h\"\n")
  plant(engine/Bad.h "#include \"library/Utility/Register.h\"\n")
  plant(library/X.h "")
  plant(core/Good.cpp "#include \"core/Good.h\"\n#include \"engine/Log.h\"\n#include \"library/X.h\"\n#include \"Near.h\"\n")
  plant(core/Near.h "// #include \"scenes/Commented.h\"\n")
  plant(core/Bad.cpp "#include \"input/ZoPadManager.h\"\n  #  include <online/SteamManager.h>\n#include \"tests/Kit.h\"\n")
  plant(core/sub/Deep.h "#include \"../../script/ZoTweener.h\"\n#include \"../Near.h\"\n")
  plant(script/ZoTweener.h "#include \"presentation/Sprite.h\"\n#include \"input/ZoPadManager.h\"\n#include \"core/sub/Deep.h\"\n")
  plant(presentation/Sprite.h "#include \"core/Near.h\"\n#include \"script/ZoScriptTime.h\"\n")
  plant(online/Steam.cpp "#include \"script/ZoTweener.h\"\n#include \"scenes/ZoSceneTitle.h\"\n")
  plant(scenes/ZoSceneTitle.h "#include \"online/Steam.h\"\n#include \"stages/Helper.h\"\n")
  plant(stages/Stage.cpp "#include \"scenes/ZoSceneTitle.h\"\n#include \"app/main.h\"\n")
  plant(app/main.cpp "#include \"stages/Stage.h\"\n")
  plant(tests/Kit.h "#include \"scenes/ZoSceneTitle.h\"\n")
  folder_order_faults("${root}" found)
  set(expected
    "core/Bad.cpp includes input/ZoPadManager.h"
    "core/Bad.cpp includes online/SteamManager.h"
    "core/Bad.cpp includes tests/Kit.h"
    "core/sub/Deep.h includes ../../script/ZoTweener.h"
    "engine/Bad.h includes library/Utility/Register.h"
    "online/Steam.cpp includes scenes/ZoSceneTitle.h"
    "presentation/Sprite.h includes script/ZoScriptTime.h"
    "scenes/ZoSceneTitle.h includes stages/Helper.h"
    "stages/Stage.cpp includes app/main.h")
  list(SORT found)
  file(REMOVE_RECURSE "${root}")
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "folder order scan found:\n  ${found}\nexpected:\n  ${expected}")
  endif()
  return()
endif()

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<root> or -DSELF_TEST=<scratch dir>")
endif()
folder_order_faults("${SOURCE_DIR}" found)
list(LENGTH found count)
if(count GREATER 0)
  string(REPLACE ";" "\n  " found "${found}")
  string(REPLACE ";" " " order "${FOLDER_ORDER}")
  message(FATAL_ERROR "includes out of the folder order (${order}):\n  ${found}")
endif()
