# Two commands: `make run` and `make test`. Both install whatever Debian
# packages are missing first, so they work on a fresh Debian 12 machine.

# The Debian packages, by what needs them. `make run` installs the first two
# lists, every other command all four. BUILD_PACKAGES are debian/control's
# Build-Depends less debhelper, plus the compiler and make; RUN_PACKAGES are
# the package's Depends beyond the libraries it links: the print library it
# opens when printing, the three font families the program draws with (it
# sees no others), Qt's Arabic words; the package only recommends
# qt6-wayland, with which it shows itself natively in a Wayland session, so
# it is installed for the tests alone;
# tests/packaging/packaging-facts checks that they agree.
BUILD_PACKAGES     := cmake g++ make qt6-base-dev libcups2-dev libpulse-dev pkgconf
RUN_PACKAGES       := libcups2 fonts-liberation2 fonts-noto-ui-core fonts-dejavu-core qt6-translations-l10n
TEST_PACKAGES      := xvfb xauth xdotool x11-utils imagemagick poppler-utils cups-daemon cups-client cups-bsd \
                      libxtst-dev openbox at-spi2-core python3-pyatspi dbus-daemon dbus-bin \
                      pulseaudio pulseaudio-utils x11-xserver-utils weston qt6-wayland
PACKAGING_PACKAGES := debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
PACKAGES           := $(BUILD_PACKAGES) $(RUN_PACKAGES) $(TEST_PACKAGES) $(PACKAGING_PACKAGES)

BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build deps deps-run clean
.PHONY: test-asan package install-test

# Builds the game alone; the tests are left out of a new build folder, as
# their packages may be missing, and kept in one that has them.
run: deps-run
	cmake -S . -B $(BUILD_DIR) $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target arqam
	./$(BUILD_DIR)/arqam

# ctest also writes its results to ctest-results.xml in the build folder,
# where .ci/run looks for tests that skipped.
test: build
	tests/with-services ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) \
	    --output-junit ctest-results.xml
	$(MAKE) install-test

# The Debian package: built by dpkg-buildpackage from a copy of the source
# tree in PACKAGE_DIR (it writes its results beside the tree it builds),
# refused on any lintian error or warning, then copied to dist/ as
# arqam_<version>_<arch>.deb, with its debugging symbols beside it.
PACKAGE_DIR ?= build-deb
package: deps
	rm -rf $(PACKAGE_DIR) dist/arqam_*.deb dist/arqam-dbgsym_*.deb
	mkdir -p $(PACKAGE_DIR)/arqam dist
	git ls-files -z --cached --others --exclude-standard | \
	    tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C $(PACKAGE_DIR)/arqam
	cd $(PACKAGE_DIR)/arqam && DEB_BUILD_OPTIONS="parallel=$(JOBS)" dpkg-buildpackage -b -us -uc
	lintian --fail-on error,warning --display-info $(PACKAGE_DIR)/*.changes
	cp $(PACKAGE_DIR)/*.deb dist/

# Installs the package with apt on this machine, starts the installed game,
# then purges it (see tests/install-test). Only root may install.
install-test:
	@if [ "$$(id -u)" != 0 ]; then \
	    echo "install-test: skipped, installing a package needs root"; \
	else \
	    $(MAKE) package && \
	    tests/with-services tests/install-test \
	        dist/arqam_$$(dpkg-parsechangelog -S Version)_$$(dpkg --print-architecture).deb; \
	fi

# The whole suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own; leaks are checked at
# every program's exit. A finding ends the program with SANITIZER_EXIT, a
# code the program itself never uses, so no test takes it for a run-time
# error's. tests/sanitizers/lsan.supp names the system libraries' leaks we
# leave alone, without a word on stderr, which some tests expect silent.
# Stacks are taken whole (fast_unwind_on_malloc=0): Qt's libraries have no
# frame pointers, and a leak of Qt's own is named by its function there.
ASAN_BUILD_DIR ?= build-asan
SANITIZER_EXIT := 66
test-asan: export ASAN_OPTIONS = detect_leaks=1:exitcode=$(SANITIZER_EXIT):detect_stack_use_after_return=1:check_initialization_order=1:fast_unwind_on_malloc=0
test-asan: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1:exitcode=$(SANITIZER_EXIT)
test-asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0
test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DARQAM_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j$(JOBS)
	tests/with-services ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j$(JOBS) \
	    --output-junit ctest-results.xml

# Long seeded random play on the real window with real X input: SOAK_EVENTS
# printing to the private queue, then SOAK_NO_PRINTER_EVENTS with no printer.
# SEED=n replays a run; by default each soak takes a new seed and prints it.
SOAK_EVENTS            ?= 100000
SOAK_NO_PRINTER_EVENTS ?= 20000
SOAK_SEED              := $(or $(SEED),$(shell date +%s))
.PHONY: soak
soak: build
	tests/with-services env QT_QPA_PLATFORM=xcb ARQAM_RANDOM_SEED=$(SOAK_SEED) \
	    ARQAM_RANDOM_EVENTS=$(SOAK_EVENTS) ./$(BUILD_DIR)/tests/tst_random_play
	tests/with-services env QT_QPA_PLATFORM=xcb ARQAM_RANDOM_SEED=$(SOAK_SEED) \
	    ARQAM_RANDOM_EVENTS=$(SOAK_NO_PRINTER_EVENTS) ./$(BUILD_DIR)/tests/tst_random_play --no-printer

# Start-up time against a bare window, quiet and with one core kept busy,
# memory and where it goes, and the answer cost of the real window, under
# Xvfb.
bench: build
	tests/with-services sh -c './$(BUILD_DIR)/bench/bench_launch $(BUILD_DIR)/arqam $(BUILD_DIR)/bench/bare_window && ./$(BUILD_DIR)/bench/bench_play' 
	ARQAM_SCREEN=1920x1080 ARQAM_WINDOW_MANAGER=1 tests/with-services ./$(BUILD_DIR)/bench/bench_launch \
	    $(BUILD_DIR)/arqam $(BUILD_DIR)/bench/bare_window 15 quiet --fullscreen

# Starts the program again and again under Xvfb, each time waiting for its
# first frame and closing it again, and counts the failures; see
# tools/start-stop-loop. STARTLOOP_ARGS passes options to it, for example
# STARTLOOP_ARGS="--count 2000 --busy 1".
.PHONY: startloop valgrind
startloop: build
	tests/with-services tools/start-stop-loop $(STARTLOOP_ARGS) $(BUILD_DIR)/arqam

# A scripted game to the last cell and New, on the offscreen platform, under
# valgrind's memory check: any error or lost block fails it.
valgrind: build
	@command -v valgrind >/dev/null || { $(SUDO) apt-get update -q && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends valgrind; }
	QT_QPA_PLATFORM=offscreen:configfile=$(CURDIR)/tests/offscreen-screen.json \
	    valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
	    ./$(BUILD_DIR)/tests/scripted_game

build: deps
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Installs those of the packages named in $(1) that dpkg does not already
# report as installed.
define install_missing
	@missing=""; \
	for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -q && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-run:
	$(call install_missing,$(BUILD_PACKAGES) $(RUN_PACKAGES))

# `make print-BUILD_PACKAGES` prints that list (tests/packaging reads them).
print-%:
	@echo $($*)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(PACKAGE_DIR) dist
