# Everyday commands. Each installs what is missing first, then builds.
BUILD      ?= build
ASAN_BUILD ?= build/asan
FUZZ_BUILD ?= build/fuzz
WIN_BUILD  ?= build/windows
# A Qt for Windows built with MinGW-w64 (docs/windows.md); without one the window is not built for
# Windows, and what needs it says so and is skipped.
WIN_QT     ?= $(abspath ../shared/qt6-mingw)
# How long `make fuzz` runs the fuzzer; `make test` runs it for a minute.
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build build-asan build-fuzz build-windows fuzz package package-windows run test \
	test-windows windows-package-test bench screenshots format format-check check-layers demo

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

# Vorlan for Windows, cross-built with MinGW-w64 and tested under Wine (docs/windows.md): the core,
# vorlan-cli, vorlan-make-demo and the core tests, and the window and its tests where WIN_QT holds a
# Qt for Windows. -O1 without debug information: the build runs in every `make test` on two cores,
# and most of its time is spent parsing headers, not optimising. CMake runs each time, so that a
# WIN_QT given or taken away takes effect.
WIN_QT_FOUND := $(if $(wildcard $(WIN_QT)/lib/cmake/Qt6/Qt6Config.cmake),$(WIN_QT))

build-windows: deps
	@$(if $(WIN_QT_FOUND),,echo "No Qt for Windows in $(WIN_QT) (set WIN_QT): the window is not built for Windows")
	@cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
		-DVORLAN_QT_MINGW="$(WIN_QT_FOUND)" >/dev/null
	cmake --build $(WIN_BUILD) -j 2

# Needs the Linux build too: its vorlan-make-demo and vorlan-cli are the other side of the round
# trip.
test-windows: build build-windows
	tools/windows-test.sh $(WIN_BUILD) $(BUILD)
	@$(MAKE) --no-print-directory windows-package-test

# build/vorlan-<version>-windows.zip: the programs with the Qt and MinGW DLLs they need.
package-windows: build-windows
	@$(if $(WIN_QT_FOUND),tools/package-windows.sh $(WIN_BUILD) $(BUILD),echo "No Qt for Windows in $(WIN_QT) (set WIN_QT): no Windows package"; exit 1)

# The ZIP unpacked into a fresh Wine prefix: both programs start from there, and the window on a
# demo folder under a virtual X display, shot to $(WIN_BUILD)/package-test/*.png.
windows-package-test:
	@$(if $(WIN_QT_FOUND),tools/windows-package-test.sh $(WIN_BUILD) $(BUILD),echo "windows-package-test: no Qt for Windows in $(WIN_QT): the Windows package is not built or tested")

# A .deb of the program whose dependencies are the distribution's Qt packages.
package: build
	cd $(BUILD) && cpack -G DEB

# The editor on the demo game folders, in a working folder under build/ so that nothing is
# written into the source tree.
run: build
	@tools/run-demo.sh $(BUILD)

test: format-check check-layers build build-asan build-fuzz build-windows
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	tools/windows-test.sh $(WIN_BUILD) $(BUILD)
	@$(MAKE) --no-print-directory windows-package-test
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
