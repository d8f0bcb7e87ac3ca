# Compiles the files of resources/generated/ into the program, so that it
# reads no picture from disk: each file becomes an aligned const array, all
# of them members of one block in a source written to the build tree, listed
# by file name (EmbeddedFiles() of src/platform/resources/embedded_files.h).
# Which number is which file is the business of
# src/platform/resources/resource_files.cpp.
#
# The block has a section of its own, after the program's other read-only
# data, and starts and ends on a 64 KB boundary (kEmbeddedBlockAlignment):
# the pictures' pages, given back once they are decoded, stay out of memory
# (ReleaseResourceData).
#
# Included by src/CMakeLists.txt after tazu_platform_base exists; run again
# as a script (cmake -P) at build time to write the source, so that editing
# a file re-embeds it and a new file (found by the glob) reconfigures.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode. OUTPUT: the source to write; FILES: the files, "|"-separated.
  string(REPEAT "[0-9a-f]" 32 line_of_hex)
  set(members "")
  set(values "")
  set(entries "")
  set(index 0)
  string(REPLACE "|" ";" files "${FILES}")
  foreach(file IN LISTS files)
    file(SIZE "${file}" size)
    if(size EQUAL 0)
      continue()  # an empty file is no resource; an empty array is no C++
    endif()
    get_filename_component(name "${file}" NAME)
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(${line_of_hex})" "\\1\n" hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(APPEND members "  alignas(16) uint8_t file${index}[${size}];\n")
    string(APPEND values "    {\n${hex}\n    },\n")
    string(APPEND entries "    {\"${name}\", kBlock.file${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    set(body "std::span<const EmbeddedFile> EmbeddedFiles() { return {}; }\n")
  else()
    string(CONCAT body "namespace {\nstruct alignas(kEmbeddedBlockAlignment) Block {\n${members}};\n"
                "[[gnu::section(\"tazu_resources\")]] constexpr Block kBlock = {\n"
                "${values}};\nconstexpr EmbeddedFile kFiles[] = {\n${entries}};\n"
                "}  // namespace\n\nstd::span<const EmbeddedFile> EmbeddedFiles() { return kFiles; }\n")
  endif()
  file(WRITE "${OUTPUT}.new"
       "// Written by resources/embed.cmake from resources/generated/; do not edit.\n"
       "#include \"platform/resources/embedded_files.h\"\n\n${body}")
  # Replaced only when different, so an unchanged set recompiles nothing.
  configure_file("${OUTPUT}.new" "${OUTPUT}" COPYONLY)
  file(REMOVE "${OUTPUT}.new")
  return()
endif()

file(GLOB TAZU_EMBEDDED_FILES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/generated/*.bmp
  ${CMAKE_CURRENT_LIST_DIR}/generated/*.ico
  ${CMAKE_CURRENT_LIST_DIR}/generated/*.cur)
list(SORT TAZU_EMBEDDED_FILES)
string(REPLACE ";" "|" tazu_embedded_file_arg "${TAZU_EMBEDDED_FILES}")
set(tazu_embedded_source ${CMAKE_CURRENT_BINARY_DIR}/embedded_files.cpp)
add_custom_command(
  OUTPUT ${tazu_embedded_source}
  COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${tazu_embedded_source}"
          "-DFILES=${tazu_embedded_file_arg}" -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${TAZU_EMBEDDED_FILES} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the program's resources"
  VERBATIM)
target_sources(tazu_platform_base PRIVATE ${tazu_embedded_source})
