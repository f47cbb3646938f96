JOBS ?= $(shell nproc)

.PHONY: run test bench setup build clean
setup:
	@bash tools/setup.sh

build: setup
	@cmake --build build -j$(JOBS)

run: build
	./build/centjes

test: build
	cd build && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash bench/run.sh

clean:
	rm -rf build
