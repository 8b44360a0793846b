# Builds the Debian package of this build into a temporary folder and checks its control file and
# file list, lintian's verdict, and the installed menu entry: unpacked into a scratch root, its
# command is run as the desktop would, in C.UTF-8 with an empty home, and must open the settings
# window in a day-month-year date format. Then checks that the manual page names every command
# --help lists.
#   cmake -DBUILD_DIR=... -DPROGRAM=... -DVERSION=... -P check_package.cmake
function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

set(out "${BUILD_DIR}/package-check")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${out}"
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(result)
  fail("cpack failed:\n${log}")
endif()
file(GLOB packages "${out}/tavrine-bridge_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  fail("expected one tavrine-bridge_*.deb in ${out}, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb --field "${packages}" Package Version Depends OUTPUT_VARIABLE control)
foreach(expected "Package: tavrine-bridge" "Version: ${VERSION}" "libc6" "libqt6widgets6" "qt6-qpa-plugins" "libsqlite3-0"
                 "libodbc2" "tdsodbc" "libfreexl1" "libxml2" "libssl3" "locales-all")
  string(FIND "${control}" "${expected}" at)
  if(at EQUAL -1)
    fail("control file lacks '${expected}':\n${control}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents "${packages}" OUTPUT_VARIABLE contents)
foreach(expected "./usr/bin/tavrine-bridge" "./usr/share/applications/tavrine-bridge.desktop"
                 "./usr/share/icons/hicolor/scalable/apps/tavrine-bridge.svg" "./usr/share/man/man1/tavrine-bridge.1.gz"
                 "./usr/share/doc/tavrine-bridge/copyright" "./usr/share/doc/tavrine-bridge/changelog.gz")
  string(FIND "${contents}" "${expected}" at)
  if(at EQUAL -1)
    fail("package lacks ${expected}:\n${contents}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --ctrl-tarfile "${packages}" COMMAND tar -t OUTPUT_VARIABLE scripts)
foreach(expected postinst postrm)
  string(FIND "${scripts}" "${expected}" at)
  if(at EQUAL -1)
    fail("package lacks its ${expected} script:\n${scripts}")
  endif()
endforeach()

# Lintian finds no error (warnings are allowed).
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  fail("lintian is not installed (scripts/install-deps.sh installs it)")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error "${packages}" RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(result)
  fail("lintian reports errors:\n${log}")
endif()

# Every dependency resolves on this Debian release: apt simulates the installation (where apt has
# its package lists; nothing is installed).
file(GLOB aptLists /var/lib/apt/lists/*_Packages)
find_program(APT_GET apt-get)
if(APT_GET AND aptLists)
  execute_process(COMMAND ${APT_GET} install --simulate --no-install-recommends "${packages}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  string(FIND "${log}" "Conf tavrine-bridge" at)
  if(result OR at EQUAL -1)
    fail("apt cannot install the package:\n${log}")
  endif()
else()
  message(STATUS "apt has no package lists here: the dependencies were not resolved")
endif()

# The menu entry's command, installed into a scratch root and started as the desktop starts it:
# C.UTF-8, an empty home, no program folder yet.
set(root "${out}/root")
set(home "${out}/home")
file(MAKE_DIRECTORY "${home}" "${out}/runtime")
execute_process(COMMAND dpkg-deb -x "${packages}" "${root}" RESULT_VARIABLE result)
if(result)
  fail("dpkg-deb -x failed")
endif()
file(STRINGS "${root}/usr/share/applications/tavrine-bridge.desktop" execLine REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" command "${execLine}")
execute_process(COMMAND env -i "PATH=${root}/usr/bin:/usr/bin:/bin" "HOME=${home}" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
                        "XDG_RUNTIME_DIR=${out}/runtime" TAVRINE_BRIDGE_FIRST_WINDOW=1 "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}"
                        sh -c "${command}"
                RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE errors TIMEOUT 120)
foreach(expected "short date format: dd/MM/yyyy, C library LC_TIME en_GB.UTF-8"
                 "message: Info Done: SQL Information not found" "window: ServerDet \" Dorvani Post Server Info.....\"")
  string(FIND "${shown}" "${expected}" at)
  if(result OR at EQUAL -1)
    fail("the menu entry's command (${command}) did not show '${expected}' (status ${result}):\n${shown}\n${errors}")
  endif()
endforeach()
if(NOT EXISTS "${home}/.local/share/tavrine-bridge/pcode.db")
  fail("the first start left no settings store in ${home}/.local/share/tavrine-bridge")
endif()

# Every command --help lists has its section in the manual page.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help)
execute_process(COMMAND "${PROGRAM}" manual-page OUTPUT_VARIABLE page)
string(REGEX MATCH "Subcommands:.*" listed "${help}")
string(REGEX MATCHALL "\n  ([a-z-]+)" commands "${listed}")
list(LENGTH commands listedCount)
if(listedCount LESS 5)
  fail("--help lists too few commands:\n${help}")
endif()
foreach(line ${commands})
  string(STRIP "${line}" name)
  string(REPLACE "-" "\\-" escaped "${name}")
  string(FIND "${page}" ".SS ${escaped}\n" at)
  if(at EQUAL -1)
    fail("the manual page has no section for '${name}'")
  endif()
endforeach()
file(REMOVE_RECURSE "${out}")
