# Every .cpp and .h directly in the folders (below the calling CMakeLists.txt) into the variable `out`, so a new
# file needs no edit here.
function(kalvora_sources out)
    set(sources)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One call declares a library of the program: its folders, and what it may use.
function(kalvora_library name)
    cmake_parse_arguments(LIB "" "" "DIRS;DEPS" ${ARGN})
    kalvora_sources(sources ${LIB_DIRS})
    if(NOT sources)
        # A folder whose code is still to come: its dependents link what it would have linked.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${LIB_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${LIB_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# One test program per source folder: every .cpp in tests/DIR, run by ctest case by case.
function(kalvora_tests name)
    cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
    kalvora_sources(sources ${T_DIRS})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${T_DEPS} kalvora_testsupport GTest::gtest)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
