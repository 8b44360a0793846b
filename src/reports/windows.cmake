tavrine_module(tavrine_report_windows DIR ${CMAKE_CURRENT_LIST_DIR} RECURSE EXCLUDE "/reports/engine/"
               DEPS tavrine_app tavrine_reports tavrine_xls)
