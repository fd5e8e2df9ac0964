# The six other windows: statistics, map selection, game over, title, about and help.
add_library(zibbo_ui_windows
  ${CMAKE_CURRENT_SOURCE_DIR}/PictureWindow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TabRows.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TabbedNotebook.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WindowFont.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/unit2.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit3.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit4.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit5.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit6.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unit7.cpp
)
target_include_directories(zibbo_ui_windows PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zibbo_ui_windows PUBLIC zibbo_core zibbo_files zibbo_platform_jpeg Qt6::Widgets)
