# Thin front over CMake: `make run` plays the game, `make test` runs every test, the parsers'
# fuzzers for a short while included. All first install what the machine lacks
# (scripts/install-deps). `make sanitizers` runs every test under the address and
# undefined-behaviour sanitizers, `make soak` ten virtual hours of random play, and
# `make fuzz` the fuzzers for FUZZ_SECONDS each.
PRESET ?= $(if $(CI),ci,default)
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build run test sanitizers soak fuzz fuzz-build clean
all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/kubra

test: build fuzz-build
	ctest --preset $(PRESET)
	ctest --preset fuzz

sanitizers: deps
	@cmake --preset sanitizers >/dev/null
	@cmake --build --preset sanitizers
	ctest --preset sanitizers

soak: build
	./build/$(PRESET)/soak/kubra-soak --seeds 100 --hours 10 --out build/$(PRESET)/soak

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

fuzz: fuzz-build
	@cmake -DKUBRA_FUZZ_LONG_SECONDS=$(FUZZ_SECONDS) build/fuzz >/dev/null
	ctest --preset fuzz-long

clean:
	rm -rf build
