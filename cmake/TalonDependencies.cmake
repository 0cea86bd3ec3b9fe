# The Debian packages of scripts/install-deps.sh, found once for every library.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# utfcpp is header-only; Debian installs it under utf8cpp/.
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(talon_dep_utfcpp INTERFACE)
target_include_directories(talon_dep_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
