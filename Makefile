# Two commands: `make run` and `make test`. Both install whatever Debian
# packages are missing first, so they work on a fresh Debian 12 machine.

BUILD_PACKAGES := cmake g++ make qt6-base-dev libcups2-dev fonts-liberation2 fonts-noto-ui-core
TEST_PACKAGES  := xvfb xauth xdotool imagemagick poppler-utils cups-daemon cups-client cups-bsd \
                  libxtst-dev
PACKAGES       := $(BUILD_PACKAGES) $(TEST_PACKAGES)

BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build deps clean
.PHONY: test-asan

run: build
	./$(BUILD_DIR)/arqam

test: build
	tests/with-services ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

# The whole suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own; leaks are checked at
# every program's exit. A finding ends the program with SANITIZER_EXIT, a
# code the program itself never uses, so no test takes it for a run-time
# error's. tests/sanitizers/lsan.supp names the system libraries' leaks we
# leave alone, without a word on stderr, which some tests expect silent.
ASAN_BUILD_DIR ?= build-asan
SANITIZER_EXIT := 66
test-asan: export ASAN_OPTIONS = detect_leaks=1:exitcode=$(SANITIZER_EXIT):detect_stack_use_after_return=1:check_initialization_order=1
test-asan: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1:exitcode=$(SANITIZER_EXIT)
test-asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0
test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DARQAM_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j$(JOBS)
	tests/with-services ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j$(JOBS)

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

# Start-up time, memory and answer cost of the real window, under Xvfb.
bench: build
	tests/with-services sh -c './$(BUILD_DIR)/bench/bench_launch $(BUILD_DIR)/arqam $(BUILD_DIR)/bench/bare_window && ./$(BUILD_DIR)/bench/bench_play' 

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
	cmake -S . -B $(BUILD_DIR)
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Installs only what dpkg does not already report as installed.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -q && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
