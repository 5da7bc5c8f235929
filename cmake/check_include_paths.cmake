# Fails on any include whose path has a ".." part in it, such as
# "../editor/colorizer.h" or "platform/../editor/colorizer.h": each would
# reach a layer's folder past the include folders that keep the arrows.
#   cmake -DFOLDERS="<folder>|<folder>..." -P check_include_paths.cmake
string(REPLACE "|" ";" folders "${FOLDERS}")
set(found "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources ${folder}/*.h ${folder}/*.hpp ${folder}/*.cpp ${folder}/*.cc)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?[.][.]/")
    foreach(line IN LISTS includes)
      string(STRIP "${line}" line)
      string(APPEND found "\n  ${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Include paths must not go up a folder:${found}")
endif()
