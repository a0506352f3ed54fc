# Shared build helpers for every folder of the project.

# Warnings for our own targets (never for Qt's generated code alone).
function(kestvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KESTVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kestvane_add_test(NAME name SOURCES ... [LIBS ...] [DISPLAY] [LABELS ...])
# A QtTest executable registered with CTest. Tests without DISPLAY run on the
# offscreen platform; DISPLAY tests run on an X server of their own (tools/with-xvfb.sh).
function(kestvane_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  kestvane_warnings(${T_NAME})
  if(T_DISPLAY)
    # A display of its own: window tests take the keyboard focus.
    add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/tools/with-xvfb.sh $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  # The app draws on the basic render loop (Qt 6.4's threaded loop corrupts the heap now and
  # then with our 3D views); tests draw as the app does. A crash fails at once rather than
  # hanging in QtTest's stack dump.
  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime" "QSG_RENDER_LOOP=basic" "QTEST_DISABLE_STACK_DUMP=1")
  if(NOT T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()

# Links a static QML module library and its plugin into an executable.
function(kestvane_link_qml_modules target)
  foreach(module ${ARGN})
    target_link_libraries(${target} PRIVATE ${module} ${module}plugin)
  endforeach()
endfunction()
