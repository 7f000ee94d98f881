# Everyday commands. Each installs what is missing first, then builds.
BUILD      ?= build
ASAN_BUILD ?= build/asan
FUZZ_BUILD ?= build/fuzz
# How long `make fuzz` runs the fuzzer; `make test` runs it for a minute.
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build build-asan build-fuzz fuzz package run test bench screenshots format \
	format-check check-layers demo

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLAN_CORE_ONLY=ON -DVORLAN_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzzer needs clang's libFuzzer; it has a build folder of its own so that it never slows the
# everyday build.
$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVORLAN_FUZZ=ON

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: build-fuzz
	tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A .deb of the program whose dependencies are the distribution's Qt packages.
package: build
	cd $(BUILD) && cpack -G DEB

# The editor on the demo game folders, in a working folder under build/ so that nothing is
# written into the source tree.
run: build
	@tools/run-demo.sh $(BUILD)

test: format-check check-layers build build-asan build-fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	tools/fuzz.sh $(FUZZ_BUILD) 60

bench: build
	@for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

screenshots: build
	@tools/screenshots.sh $(BUILD)

SOURCES = find src tests bench tools -name '*.cpp' -o -name '*.h'

format:
	@$(SOURCES) | xargs clang-format -i

# Fails when a folder of src/ includes one above it in docs/architecture.md's order of layers.
check-layers:
	@tools/check-layers.sh

# Lists every file clang-format would change and fails then.
format-check: deps
	@$(SOURCES) | xargs clang-format --dry-run --Werror
