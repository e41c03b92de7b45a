find_package(Qt6 6.4 REQUIRED COMPONENTS Test Widgets)

add_library(qttest_support STATIC qttestsupport.h qttestsupport.cpp)
target_link_libraries(qttest_support PUBLIC cyclework_ui Qt6::Test)

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)

# One QtTest executable per suite; all run offscreen.
function(cyclework_qt_test name)
    add_executable(${name} ${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE qttest_support)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime"
        TIMEOUT 120)
endfunction()

foreach(suite texteditview_test window_test helpmenu_test tapplication_test)
    cyclework_qt_test(${suite})
endforeach()

# The real binary in a real X server with a window manager.
add_test(NAME realwindow_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/realwindow_test.sh $<TARGET_FILE:cyclework>
            ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(realwindow_test PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)

# Install rules, desktop files and the Debian package, built in a release
# tree of their own.
add_test(NAME package_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/package)
set_tests_properties(package_test PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
