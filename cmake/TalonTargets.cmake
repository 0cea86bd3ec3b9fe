# Shared target helpers. Every library gathers the sources of its folder, so adding a
# class never means editing a CMakeLists.txt. Sources that exist only in the development
# build end in "_dev.cpp", their retail counterparts in "_retail.cpp"; they are compiled
# once into talon_development / talon_retail, never into the shared libraries.

function(talon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# talon_library(<name> <folder>...) : a static library of every .cpp below the folders.
function(talon_library name)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "_(dev|retail)\\.cpp$")
  if(NOT sources)
    # A library whose folder holds no class yet still has to link.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  talon_warnings(${name})
endfunction()

# talon_flavour_sources(<out-var> <suffix>) : every "_<suffix>.cpp" in the engine tree.
function(talon_flavour_sources out suffix)
  set(sources "")
  foreach(folder layer platform core newrenderer talonminigames featurepack GameLibrary application)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*_${suffix}.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# talon_tests(<library>) : one GoogleTest program of every .cpp below tests/<library>.
function(talon_tests library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${library}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target talon_${library}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE talon_test_support talon_${library} GTest::gmock GTest::gtest_main)
  talon_warnings(${target})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
