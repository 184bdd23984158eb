# Each component is a folder with its own CMakeLists.txt; parents pick up every such child,
# so adding a component never means editing a shared list. Names given as arguments are skipped.
function(tessora_add_child_folders)
  set(skipped ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST skipped)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tessora_library(NAME [QT] DEPS dep...): a static library of every .cpp in the current folder.
# QT turns on moc for QObject classes.
function(tessora_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # The engines (platform and core) are gathered for the bench driver.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/src/(core|platform)(/|$)")
    set_property(GLOBAL APPEND PROPERTY TESSORA_ENGINE_LIBRARIES ${name})
  endif()
endfunction()

# tessora_test(NAME [QT [WIDGETS]] DEPS dep...): one GoogleTest executable of every .cpp in the current
# folder. QT turns on moc and brings the main of tests/support/qt_test_main.cpp, which makes a
# QCoreApplication, or a QApplication with WIDGETS. Tests run offscreen with a throw-away home, so
# nothing can reach the real home, Trash or settings.
function(tessora_test name)
  cmake_parse_arguments(ARG "QT;WIDGETS" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(ARG_WIDGETS)
      target_link_libraries(${name} PRIVATE tessora_test_main_widgets)
    else()
      target_link_libraries(${name} PRIVATE tessora_test_main_core)
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessora_test_support GTest::gtest GTest::gmock)
  set(test_home ${CMAKE_BINARY_DIR}/test-home)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_DATA_HOME=${test_home}/.local/share;XDG_CONFIG_HOME=${test_home}/.config;XDG_CACHE_HOME=${test_home}/.cache")
endfunction()
