find_package(Qt6 6.4 REQUIRED COMPONENTS Test Widgets)

add_library(qttest_support STATIC qttestsupport.h qttestsupport.cpp)
target_link_libraries(qttest_support PUBLIC cyclework_ui Qt6::Test)

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)

# One QtTest executable per suite; all run offscreen.
function(cyclework_qt_test name)
    add_executable(${name} ${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE qttest_support)
    # The test platform's notes about what it cannot do are no failures, but
    # a long random run has thousands; QtTest would stop printing at 2000.
    add_test(NAME ${name} COMMAND ${name} -maxwarnings 0)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime;${CYCLEWORK_TEST_ENV}"
        TIMEOUT 120)
endfunction()

foreach(suite texteditview_test window_test helpmenu_test tapplication_test
              randominput_test hostileinput_test)
    cyclework_qt_test(${suite})
endforeach()

foreach(suite tracewindow_test worksheet_test)
    cyclework_qt_test(${suite})
    target_link_libraries(${suite} PRIVATE cyclework_trace_ui)
endforeach()
# The trace exports are held against the command-line tool's.
target_compile_definitions(worksheet_test PRIVATE CYCLEWORK_RUN="$<TARGET_FILE:cyclework-run>")

# Qt's accessibility is active only on a platform that has it: this suite
# runs on an X server of its own.
add_executable(accessibility_test accessibility_test.cpp)
set_target_properties(accessibility_test PROPERTIES AUTOMOC ON)
target_link_libraries(accessibility_test PRIVATE qttest_support Qt6::GuiPrivate)
add_test(NAME accessibility_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xsession_run.sh $<TARGET_FILE:accessibility_test>)
set_tests_properties(accessibility_test PROPERTIES ENVIRONMENT "${CYCLEWORK_TEST_ENV}" TIMEOUT 120)

# The real binary in a real X server with a window manager.
add_test(NAME realwindow_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/realwindow_test.sh $<TARGET_FILE:cyclework>
            ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(realwindow_test PROPERTIES
    ENVIRONMENT "${CYCLEWORK_TEST_ENV}" TIMEOUT 180 RUN_SERIAL TRUE)

# The real binary again, as a screen reader sees it over AT-SPI.
add_test(NAME screenreader_realwindow_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenreader_test.sh $<TARGET_FILE:cyclework>
            ${CMAKE_BINARY_DIR}/screenshots-screenreader)
set_tests_properties(screenreader_realwindow_test PROPERTIES
    ENVIRONMENT "${CYCLEWORK_TEST_ENV}" TIMEOUT 180 RUN_SERIAL TRUE)

add_test(NAME tracewindow_realwindow_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tracewindow_realwindow_test.sh
            $<TARGET_FILE:cyclework-trace> ${CMAKE_BINARY_DIR}/screenshots-trace)
set_tests_properties(tracewindow_realwindow_test PROPERTIES
    ENVIRONMENT "${CYCLEWORK_TEST_ENV}" TIMEOUT 180 RUN_SERIAL TRUE)

# Install rules, desktop files and the Debian package, built in a release
# tree of their own. That tree takes none of this one's options, so a
# sanitized build leaves the test to the plain one.
if(NOT CYCLEWORK_SANITIZE)
    add_test(NAME package_test
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${PROJECT_SOURCE_DIR}
                ${CMAKE_BINARY_DIR}/package)
    set_tests_properties(package_test PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
endif()
