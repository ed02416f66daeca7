# Shared build helpers.

# Adds every immediate subdirectory of the current source dir that has a CMakeLists.txt.
function(mirel_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# mirel_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV VAR=VALUE ...])
# One GoogleTest executable, its cases registered with CTest one by one.
# Tests run without a display or an audio device, as on CI.
function(mirel_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    MIREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MIREL_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    MIREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;${T_ENV}")
endfunction()

# mirel_engine_module(TARGET): a module's library, with the repo root as include root
# ("engine/scene/Node.h"), joined to the mirel_engine aggregate.
function(mirel_engine_module target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(mirel_engine INTERFACE ${target})
endfunction()

# mirel_glob_gtest(NAME LIBS lib1 ...): one test executable from every *.cpp in this dir,
# so that new test files need no CMake edit.
function(mirel_glob_gtest name)
  cmake_parse_arguments(T "" "" "LIBS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    mirel_add_gtest(${name} SOURCES ${sources} LIBS ${T_LIBS} ENV ${T_ENV})
  endif()
endfunction()

# mirel_find_jni(): sets MIREL_JNI_INCLUDE_DIRS from the JDK that provides javac. Only the
# headers are needed: the JVM loads our library, we never link against it.
macro(mirel_find_jni)
  if(NOT DEFINED MIREL_JNI_INCLUDE_DIRS)
    find_package(Java COMPONENTS Development QUIET)
    set(MIREL_JNI_INCLUDE_DIRS "")
    if(Java_JAVAC_EXECUTABLE)
      get_filename_component(_mirel_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
      get_filename_component(_mirel_jdk "${_mirel_javac}" DIRECTORY)
      get_filename_component(_mirel_jdk "${_mirel_jdk}" DIRECTORY)
      if(EXISTS "${_mirel_jdk}/include/jni.h")
        set(MIREL_JNI_INCLUDE_DIRS "${_mirel_jdk}/include;${_mirel_jdk}/include/linux")
      endif()
    endif()
  endif()
endmacro()
