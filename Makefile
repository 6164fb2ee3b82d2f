# Two commands: `make run` and `make test`. Both install whatever Debian
# packages are missing first, so they work on a fresh Debian 12 machine.

BUILD_PACKAGES := cmake g++ make qt6-base-dev fonts-liberation2 fonts-noto-ui-core
TEST_PACKAGES  := xvfb xauth xdotool imagemagick poppler-utils cups-daemon cups-client cups-bsd
PACKAGES       := $(BUILD_PACKAGES) $(TEST_PACKAGES)

BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
SUDO      := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build deps clean

run: build
	./$(BUILD_DIR)/arqam

test: build
	tests/with-services ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

# Start-up time, memory and answer cost of the real window, under Xvfb.
bench: build
	tests/with-services ./$(BUILD_DIR)/bench/bench_startup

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
	rm -rf $(BUILD_DIR)
