#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, by package name.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    clang libclang-rt-dev llvm \
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins \
    qt6-serialport-dev qt6-multimedia-dev libgl-dev libxcb1-dev libxcb-xinput-dev libx11-dev qt6-translations-l10n \
    libgtest-dev libgmock-dev googletest libbenchmark-dev \
    fonts-dejavu-core fonts-liberation xvfb xauth imagemagick poppler-utils xdotool \
    openbox metacity xfwm4 icewm dbus dbus-x11 at-spi2-core x11-utils wmctrl util-linux \
    qt6-gtk-platformtheme qt6-wayland weston
