# Helpers shared by the CMake lists of the source folders.

# kolibra_library(NAME SOURCES ... LIBS ...): a static library of one area.
function(kolibra_library name)
    cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${K_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${K_LIBS})
endfunction()

# kolibra_dist_program(TARGET): puts an executable into the program folder.
function(kolibra_dist_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${KOLIBRA_DIST_DIR}"
        LIBRARY_OUTPUT_DIRECTORY "${KOLIBRA_DIST_DIR}"
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN")
endfunction()

# kolibra_test(NAME SOURCES ... LIBS ...): one GoogleTest program, each test
# case a CTest test. Tests run headless; the program folder, source and build
# folders reach them through tests/common (compile definitions).
function(kolibra_test name)
    cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${K_SOURCES})
    target_link_libraries(${name} PRIVATE ${K_LIBS} kolibra_testsupport GTest::gtest GTest::gmock)
    include(GoogleTest)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
