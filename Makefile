# Front door: wraps CMake. `make` builds, `make test` builds and runs every test,
# `make demo` opens the editor on a catalog built from samples/.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure test demo install format lint bench fuzz clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# A tree counts as configured once CMake has generated its build system; a configure that
# failed leaves none, so the next make configures again.
configure:
	@test -f $(BUILD)/Makefile || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Installs what the tests need (only what is missing), configures again so that the test
# folders see it, and refuses to pass when a test folder was still left out.
test:
	@sh tools/install-test-deps.sh
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null
	@if [ -f $(BUILD)/tests-left-out.txt ]; then \
	    echo "make test: left out $$(cat $(BUILD)/tests-left-out.txt)" >&2; exit 1; fi
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: all
	@sh samples/demo.sh $(BUILD)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

format:
	find platform text table archive builder editor tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

lint: all
	find platform text table archive builder editor -name '*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

bench: all
	@sh bench/run.sh $(BUILD)

# make fuzz FUZZ_SECONDS=600 runs each fuzz target that long (clang, in build-fuzz).
FUZZ_SECONDS ?= 30
fuzz:
	@sh tests/fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-fuzz
