# Warnings for our own targets only; third-party headers come in as system includes.
function(corvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers
                                             -Wnon-virtual-dtor -Woverloaded-virtual)
    if(CORVANE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        # GCC 12 reports these from inlined standard-library code at -O2/-O3 where nothing is wrong;
        # they stay visible as warnings but do not stop the build.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=restrict
                                                     -Wno-error=stringop-overflow -Wno-error=stringop-overread)
        endif()
    endif()
endfunction()

# A GoogleTest executable registered with ctest.
function(corvane_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    corvane_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
