# Thin wrapper over CMake: `make run` starts MIV in a demo folder, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# make fuzz: how long each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all packages-run packages-test configure build build-run asan fuzz-build fuzz run test \
  test-fast lint bench install uninstall package clean

# What ships: the four programs and the shipped data (the manual pages are sources).
SHIPPED := miv quordell mivdat topgen shipped_data

# Plain `make` builds only what ships, with the packages `make run` needs; `make build` and
# `make test` add the tests.
all: packages-run configure
	cmake --build $(BUILD) -j $(JOBS) --target $(SHIPPED)

# Ninja where it is installed: it keeps both cores busy where make waits between targets. A
# build folder keeps the generator it was made with.
NINJA := $(shell command -v ninja 2>/dev/null)
generator = $(if $(NINJA),$(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja))

# One script knows the Debian packages each target needs and installs the missing ones.
packages-run:
	@bash scripts/packages.sh run
packages-test:
	@bash scripts/packages.sh test

# Warnings stop the build where the tests run (make test, test-fast, and so CI); a build folder
# keeps the setting it was last given, and a user's build from source gets the default, off.
WERROR ?=
werror = $(if $(WERROR),-DMIV_WERROR=$(WERROR))
test test-fast: WERROR = ON

# A build folder keeps MIV_TESTS as it was last set: `make run` after `make build` keeps the
# tests built there, and a fresh one holds only what ships.
configure:
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(werror)

build: packages-test
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIV_TESTS=ON \
	  $(werror)
	cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` starts: miv, the utilities that index the shipped data, and that data.
build-run: packages-run configure
	cmake --build $(BUILD) -j $(JOBS) --target miv shipped_data

asan: packages-test
	cmake -S . -B $(ASAN_BUILD) $(call generator,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DMIV_SANITIZE=ON \
	  -DMIV_TESTS=ON $(werror)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The libFuzzer targets of tests/fuzz, built with clang, ASan and UBSan in a folder of their own;
# warnings are the g++ builds' to enforce (clang finds a few others, reported, not fatal).
# Each file is compiled on its own there, so every one shows it includes what it uses.
fuzz-build: packages-test
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_CXX_COMPILER=clang++ \
	  -DMIV_FUZZ=ON -DMIV_WERROR=OFF -DMIV_UNITY=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each target for FUZZ_SECONDS from its seeds and what earlier runs found; a finding fails.
fuzz: fuzz-build
	cd $(FUZZ_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -j $(FUZZ_JOBS) --timeout 0
	cat $(FUZZ_BUILD)/fuzz-work/*/last-run.txt

# The demo folder keeps the user's miv.cfg and mem.tmp between runs; the shipped data is refreshed.
run: build-run
	mkdir -p $(BUILD)/demo
	if [ -d $(BUILD)/data ]; then cp -f $(BUILD)/data/* $(BUILD)/demo/ 2>/dev/null || true; fi
	cd $(BUILD)/demo && ../bin/miv

# Every test, once in the normal build and once under ASan + UBSan; then each fuzz target for a
# few seconds on its seeds.
test: build asan fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# clang-tidy with .clang-tidy's checks (tests/.clang-tidy for the tests) on every source of src/
# and tests/ and the headers they include; any finding fails. A folder of its own holds only the
# configured compile commands, one a source (no unity batches, no precompiled header): nothing is
# built.
LINT_BUILD ?= build-lint
lint:
	@command -v run-clang-tidy >/dev/null || { \
	  echo "make lint needs clang-tidy:  sudo apt-get install -y clang-tidy" >&2; exit 1; }
	cmake -S . -B $(LINT_BUILD) $(call generator,$(LINT_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMIV_TESTS=ON -DMIV_UNITY=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	run-clang-tidy -p $(LINT_BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|tests)/' >$(LINT_BUILD)/lint.log 2>&1 || { \
	  sed 's/\x1b\[[0-9;]*m//g' $(LINT_BUILD)/lint.log | grep -E '(warning|error): ' | sort -u >&2; exit 1; }
	@echo "clang-tidy: no finding"

# Each program against the standard tool doing the same job, in one table of ratios;
# CORES=2 pins every row to two processors.
bench: build
	bash bench/run.sh $(if $(CORES),--cores $(CORES))

# The programs, the shipped data and the manual pages under PREFIX, staged below DESTDIR if given.
# Each file as written (DESTDIR included) with its checksum, and each folder the install made,
# are added to $(BUILD)/installed-files.txt for `make uninstall`.
install: build-run
	PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)" bash scripts/install.sh $(BUILD) $(BUILD)/installed-files.txt

# Removes the files `make install` put in place (any PREFIX and DESTDIR it was given) whose
# content is still what it installed, naming those it leaves, then the folders it made once they
# are empty; the users' MIV folders stay as they are.
uninstall:
	@bash scripts/uninstall.sh $(BUILD)/installed-files.txt

# A Debian package of the same files under /usr, written to $(BUILD)/, and what lintian says of it.
# Only what ships is built for it; dpkg-shlibdeps (dpkg-dev) reads the programs' dependencies.
package: all
	@command -v dpkg-shlibdeps >/dev/null || { echo "make package needs dpkg-shlibdeps:" \
	  "sudo apt-get install dpkg-dev" >&2; exit 1; }
	rm -f $(BUILD)/miv_*.deb
	cd $(BUILD) && cpack -G DEB
	@if command -v lintian >/dev/null; then \
	  echo "lintian $(BUILD)/miv_*.deb:"; lintian --fail-on error,warning $(BUILD)/miv_*.deb; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(LINT_BUILD)
