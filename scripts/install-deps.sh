#!/usr/bin/env bash
# Installs every Debian package the product needs to build, test and run, and registers
# FreeTDS under the driver name "SQL Server" so that the program's connection text reaches
# a real SQL Server through unixODBC. Safe to run again.
set -eu

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES="cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev qt6-base-dev-tools libgl-dev \
  libsqlite3-dev sqlite3 unixodbc-dev unixodbc odbcinst tdsodbc freetds-bin libsqliteodbc \
  libfreexl-dev libcli11-dev python3-xlwt libxml2-dev libssl-dev \
  fonts-liberation xvfb xauth cups-bsd locales lintian"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

# FreeTDS under the Windows driver name, registered once (a second registration bumps UsageCount).
if ! odbcinst -q -d | grep -qxF '[SQL Server]'; then
  printf '%s\n' '[SQL Server]' 'Description=FreeTDS under the Windows driver name' 'Driver=libtdsodbc.so' \
    | $SUDO odbcinst -i -d -r
fi

# A day-month-year locale for the desktop program's date-format check.
if ! locale -a 2>/dev/null | grep -qi '^en_GB.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *en_GB.UTF-8 UTF-8/en_GB.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^en_GB.UTF-8 UTF-8' /etc/locale.gen || echo 'en_GB.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
