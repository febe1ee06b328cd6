# Subsystem folders in the order they build on each other. A folder without
# sources yet is skipped.
set(_deps suite_core)
foreach(sub
    shell admin orders/import orders/console orders/records orders/customers orders/order_window orders/entry orders/editing stock
    waybills ledger accounts category_ledgers records staff plans products
    store_orders/sales_desk store_orders/settlement marketplace titles pricing
    messenger notebooks/trees notebooks/diary media sync_tools)
  string(REPLACE "/" "_" libname ${sub})
  suite_library(${libname} src/${sub} LINKS ${_deps})
  if(TARGET suite_${libname})
    list(APPEND _deps suite_${libname})
  endif()
endforeach()
suite_finish_all()
