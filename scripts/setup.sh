#!/usr/bin/env bash
# Installs the Debian packages that are missing. Skips when all are present.
#   bash scripts/setup.sh app     what building and running the application needs
#   bash scripts/setup.sh         that, and what the tests, benchmarks and fuzzers need
set -euo pipefail
what=${1:-tests}
case "$what" in
  app|tests) ;;
  *) echo "usage: $0 [app|tests]" >&2; exit 2 ;;
esac
# The application: compiler, build tools, JUCE and the libraries it links; Xvfb to start it
# where there is no display.
PKGS="build-essential cmake pkg-config ninja-build ccache lld juce-modules-source \
libcurl4-openssl-dev libssl-dev liblua5.3-dev zlib1g-dev \
libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libxrender-dev \
libfreetype-dev libfontconfig1-dev libwebkit2gtk-4.0-dev libgtk-3-dev libgl1-mesa-dev libpng-dev libjpeg-dev \
xvfb xauth"
if [ "$what" = tests ]; then
  # Unit tests, benchmarks, the table checks, and the sanitizer and fuzzer builds.
  PKGS="$PKGS libgtest-dev libgmock-dev libbenchmark-dev python3 clang libclang-rt-14-dev"
  # Where the machine allows it, test stages run side by side, each in a network namespace of
  # its own (scripts/isolated.sh: unshare and ip).
  PKGS="$PKGS util-linux iproute2"
  # The web panel page tests open the written pages in a headless browser; the device pages
  # run in PHP's own web server.
  PKGS="$PKGS chromium php-cli"
  # The real-window GUI tests draw text in a known typeface, and send keys and pointer events
  # through the X server's XTest extension.
  PKGS="$PKGS fonts-dejavu-core libxtst-dev"
  # The exporter tests read the written spreadsheets and drawings back and convert them
  # with LibreOffice; Chinese labels need a CJK font there, whose glyphs the text tests check.
  PKGS="$PKGS python3-openpyxl python3-ezdxf libreoffice-calc-nogui libreoffice-draw-nogui fonts-wqy-microhei"
  # The response-curve tests compare the curves with SciPy's designs of the same filters.
  PKGS="$PKGS python3-scipy"
fi
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends $missing
fi
