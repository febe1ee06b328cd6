# The sanitizer build compiles each library's sources in batches (CMake's unity
# build): at -O0 every file otherwise compiles and instruments the same Qt inline
# code again, and a cold CI build on two cores is most of the run. A file whose
# internal names (anonymous namespace, file-level static) clash with another
# file of its batch compiles alone: it is listed here. A new clash shows as a
# "redefinition" error in the sanitizer build only; rename the name or list the
# file.
set(SUITE_UNITY_ALONE
  src/accounts/cwbl8.cpp
  src/accounts/cwjs_2.cpp
  src/category_ledgers/navigators.cpp
  src/core/startup/signin.cpp
  src/ledger/cw3.cpp
  src/ledger/cwbl2.cpp
  src/ledger/cwjsxertb.cpp
  src/marketplace/taobao.cpp
  src/marketplace/web_pages.cpp
  src/marketplace/webmyie.cpp
  src/media/music.cpp
  src/orders/editing/showxy1.cpp
  src/orders/entry/wldh.cpp
  src/orders/import/routing_job.cpp
  src/plans/rwjh2.cpp
  src/pricing/jgjsadd.cpp
  src/shell/frmAbout.cpp
  src/shell/launch_panels.cpp
  src/staff/tx_work.cpp
  src/staff/user_kq.cpp
  src/staff/workgl.cpp
  src/stock/bill_view.cpp
  src/stock/stock_windows.cpp
  src/store_orders/sales_desk/desk_rules.cpp
  src/store_orders/settlement/otherdo.cpp
  src/sync_tools/sync_desktop.cpp
  src/sync_tools/sync_engine.cpp
  tests/admin/desk_shutdown_test.cpp
  tests/media/datasource_test.cpp
  tests/media/launcher_music_test.cpp
  tests/media/music_test.cpp
  tests/media/photos_test.cpp
  tests/media/sctvf_test.cpp
  tests/media/tvconsole_test.cpp
  tests/media/upload_test.cpp
  tests/media/video_test.cpp
  tests/messenger/clock_test.cpp
  tests/orders/entry/wldh_test.cpp
  tests/shell/web_page_urls_test.cpp
)
function(suite_unity_alone)
  foreach(f ${SUITE_UNITY_ALONE})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
