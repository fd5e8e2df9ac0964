add_library(zibbo_ui_main
  ${CMAKE_CURRENT_SOURCE_DIR}/ClientArea.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DesktopNotifier.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PetFace.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PetTrayIcon.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/QtErrorReporter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/QtPictureHolder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ScheduleWaker.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TerminationSignals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.cpp
)
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_link_libraries(zibbo_ui_main PUBLIC zibbo_core zibbo_files zibbo_ui_windows Qt6::Widgets Qt6::DBus)
# The built-in pet and bubble pictures and the pet's faces, drawn by the generator, compiled
# into the game.
if(TARGET zibbo-game)
  set_source_files_properties(${ZIBBO_BUILTIN_DIR}/zibbo.bmp ${ZIBBO_BUILTIN_DIR}/mind.bmp
    ${ZIBBO_BUILTIN_FACES} PROPERTIES GENERATED TRUE)
  qt_add_resources(zibbo_ui_main "builtin" PREFIX /builtin BASE ${ZIBBO_BUILTIN_DIR}
    FILES ${ZIBBO_BUILTIN_DIR}/zibbo.bmp ${ZIBBO_BUILTIN_DIR}/mind.bmp ${ZIBBO_BUILTIN_FACES})
  add_dependencies(zibbo_ui_main zibbo-game)
endif()
