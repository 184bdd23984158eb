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

# tessora_test(NAME [QT [WIDGETS]] [PRELOAD library] DEPS dep...): one GoogleTest executable of every
# .cpp in the current folder. QT turns on moc and brings the main of tests/support/qt_test_main.cpp,
# which makes a QCoreApplication, or a QApplication with WIDGETS; otherwise tests/support/test_main.cpp.
# Either main gives the program a throw-away home, so nothing can reach the real home, Trash or
# settings, and every program checks that it has one, and that its parametrised cases print as
# words. PRELOAD runs the tests with a library preloaded (LD_PRELOAD).
function(tessora_test name)
  cmake_parse_arguments(ARG "QT;WIDGETS" "PRELOAD" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/throwaway_home_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/test_names_test.cpp)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(ARG_WIDGETS)
      target_link_libraries(${name} PRIVATE tessora_test_main_widgets)
    else()
      target_link_libraries(${name} PRIVATE tessora_test_main_core)
    endif()
  else()
    target_link_libraries(${name} PRIVATE tessora_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessora_test_support GTest::gtest GTest::gmock)
  # Test properties are single values here: the discovery script would split a list.
  set(preload)
  if(ARG_PRELOAD)
    set(preload ENVIRONMENT_MODIFICATION LD_PRELOAD=set:${ARG_PRELOAD})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT QT_QPA_PLATFORM=offscreen ${preload})
endfunction()
