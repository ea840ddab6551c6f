# Fails when a file under src/ includes a header from a folder its own folder
# may not include, so that the floors stay one above the other. Each row
# names a folder and the folders below it that it may include; a row naming
# "core" allows every folder inside core/. A folder may always include its
# own headers. Run as: cmake -DSOURCE_DIR=<checkout>/src -P includedirections.cmake
cmake_minimum_required(VERSION 3.25)

set(ALLOWED
  "core/text:"
  "core/common: core/text"
  "core/encoding: core/text core/common"
  "core/files: core/text core/common core/encoding"
  "core/css: core/text core/common core/encoding core/files"
  "core/values: core/text core/common core/encoding core/files core/css"
  "core/markup: core/text core/common core/encoding core/files core/css core/values"
  "core/rules: core/text core/common core/encoding core/files core/css core/values"
  "platform: core"
  "editor: core platform"
  "pickers: core platform"
  "tools: core platform pickers"
  "wizards: core platform pickers editor tools"
  "mainwindow: core platform editor pickers tools wizards"
  ".: core platform editor pickers tools wizards mainwindow"
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR names no folder")
endif()

foreach(row IN LISTS ALLOWED)
  string(REGEX MATCH "^([^:]*):(.*)$" _ "${row}")
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" below)
  string(REPLACE " " ";" below "${below}")
  set("may_${folder}" "${below}")
  list(APPEND FOLDERS "${folder}")
endforeach()

# Whether `target` (a folder of an included header) is `allowed` or inside it.
function(inside target allowed result)
  set(${result} FALSE PARENT_SCOPE)
  if(target STREQUAL allowed)
    set(${result} TRUE PARENT_SCOPE)
  else()
    string(LENGTH "${allowed}/" n)
    string(SUBSTRING "${target}/" 0 ${n} head)
    if(head STREQUAL "${allowed}/")
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  if(NOT folder IN_LIST FOLDERS)
    string(APPEND faults "  ${file}: the folder ${folder} has no row in the table\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
    get_filename_component(target "${CMAKE_MATCH_1}" DIRECTORY)
    if(target STREQUAL "" OR target STREQUAL folder)
      continue()
    endif()
    set(ok FALSE)
    foreach(allowed IN LISTS may_${folder})
      inside("${target}" "${allowed}" hit)
      if(hit)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      string(APPEND faults "  ${file}: includes \"${CMAKE_MATCH_1}\" from ${target}, which ${folder} may not include\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the folders' directions:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} files, every include points down")
