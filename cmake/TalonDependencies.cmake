# The Debian packages of scripts/install-deps.sh, found once for every library.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# utfcpp is header-only; Debian installs it under utf8cpp/.
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(talon_dep_utfcpp INTERFACE)
target_include_directories(talon_dep_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

# Compression: LZ4 (fast and HC) for the engine's block stream; zlib does deflate, inflate and the
# checksums.
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
find_package(ZLIB REQUIRED)

# rapidxml is header-only; it checks the well-formedness of data files and reads the achievements.
find_path(RAPIDXML_INCLUDE_DIR rapidxml.hpp PATH_SUFFIXES rapidxml REQUIRED)
add_library(talon_dep_rapidxml INTERFACE)
target_include_directories(talon_dep_rapidxml SYSTEM INTERFACE ${RAPIDXML_INCLUDE_DIR})

# sparsehash is header-only: the dense hash maps and sets of the reflection registry and records.
find_path(SPARSEHASH_INCLUDE_DIR sparsehash/dense_hash_map REQUIRED)
add_library(talon_dep_sparsehash INTERFACE)
target_include_directories(talon_dep_sparsehash SYSTEM INTERFACE ${SPARSEHASH_INCLUDE_DIR})

# PCRE2 (8-bit code units) runs the engine root's regular expressions.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

# Audio: Ogg Vorbis through vorbisfile, AAC inside CAF through FAAD2, Apple Lossless inside CAF
# through FFmpeg's decoder.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(FAAD2 REQUIRED IMPORTED_TARGET faad2)
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavcodec libavutil)
