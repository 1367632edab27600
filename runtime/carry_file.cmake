# Writes a C++ source that holds a file's bytes as one array, so the program carries the file in
# its own image: cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DNAME=<array name> -P carry_file.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.part" "// Made by the build from ${INPUT}: do not edit.\n#include <cstddef>\n"
     "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}Size;\n"
     "alignas(64) const unsigned char ${NAME}[] = {\n${bytes}\n};\nconst std::size_t ${NAME}Size = ${size};\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
